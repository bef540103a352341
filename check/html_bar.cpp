#include "check/html_bar.h"

#include <algorithm>

namespace {

static_assert(static_cast<int>(BarKind::Header) == static_cast<int>(RangeKind::Header) &&
              static_cast<int>(BarKind::Unreferenced) == static_cast<int>(RangeKind::Unreferenced),
              "a range's kind is drawn as the bar kind of the same number");

size_t index(BarKind kind) { return static_cast<size_t>(kind); }

// The marks, most telling first: the colour of a merged shape that holds one.
constexpr BarKind kMarkPriority[] = {BarKind::Overlap, BarKind::Header, BarKind::IfdTable, BarKind::Value,
                                     BarKind::OtherData};

size_t kindsIn(const BarShape& shape) {
    return static_cast<size_t>(std::count_if(shape.rangesByKind.begin(), shape.rangesByKind.end(),
                                             [](uint64_t count) { return count != 0; }));
}

// A merged shape shows the most telling mark in it, so that no IFD or overlap
// disappears into the strips around it; without one, whatever covers more bytes.
BarKind mergedKind(const BarShape& shape) {
    for (BarKind kind : kMarkPriority) {
        if (shape.rangesByKind[index(kind)] != 0) return kind;
    }
    return shape.bytesByKind[index(BarKind::Unreferenced)] > shape.bytesByKind[index(BarKind::ImageData)]
               ? BarKind::Unreferenced
               : BarKind::ImageData;
}

void addRange(BarShape& shape, size_t rangeIndex, uint64_t start, uint64_t end, BarKind kind) {
    if (shape.rangeCount == 0) {
        shape.start = start;
        shape.firstRange = rangeIndex;
    }
    shape.end = end;
    shape.rangeCount += 1;
    shape.rangesByKind[index(kind)] += 1;
    shape.bytesByKind[index(kind)] += end - start;
}

}  // namespace

BarKind barKind(const HtmlRange& range) {
    return range.overlap ? BarKind::Overlap : static_cast<BarKind>(range.kind);
}

bool isMark(BarKind kind) {
    return std::find(std::begin(kMarkPriority), std::end(kMarkPriority), kind) != std::end(kMarkPriority);
}

// Why at most 3W + 1 shapes for a bar W pixels wide: the ranges are cut to be
// disjoint, so their widths add up to at most W. A shape is (a) a range at least
// a pixel wide, (b) a merged run at least a pixel wide, or (c) a merged run
// narrower than a pixel, which is closed only by an (a) after it or by the end
// of the map. So there are at most W of (a), W of (b) and W + 1 of (c).
std::vector<BarShape> layoutBar(std::span<const HtmlRange> map, uint64_t fileSize, double barWidth) {
    std::vector<BarShape> shapes;
    if (fileSize == 0) return shapes;
    const double scale = barWidth / static_cast<double>(fileSize);
    const auto widthOf = [scale](uint64_t start, uint64_t end) { return static_cast<double>(end - start) * scale; };

    BarShape pending;  // a run of ranges narrower than a pixel; rangeCount 0 when there is none
    const auto closePending = [&] {
        if (pending.rangeCount == 0) return;
        pending.kind = mergedKind(pending);
        shapes.push_back(pending);
        pending = BarShape{};
    };

    uint64_t cursor = 0;
    for (size_t i = 0; i < map.size(); ++i) {
        const uint64_t start = std::min(std::max(map[i].start, cursor), fileSize);
        const uint64_t end = std::min(std::max(map[i].end, start), fileSize);
        if (end == start) continue;
        cursor = end;
        const BarKind kind = barKind(map[i]);

        if (widthOf(start, end) >= 1) {
            closePending();
            BarShape alone;
            addRange(alone, i, start, end, kind);
            alone.kind = kind;
            shapes.push_back(alone);
            continue;
        }
        // Ranges of one kind merge for as long as they run; a run of mixed kinds
        // closes as soon as it fills a pixel, so that it stands for one pixel.
        if (pending.rangeCount != 0 && widthOf(pending.start, pending.end) >= 1 &&
            (kindsIn(pending) > 1 || pending.rangesByKind[index(kind)] == 0)) {
            closePending();
        }
        addRange(pending, i, start, end, kind);
        if (kindsIn(pending) > 1 && widthOf(pending.start, pending.end) >= 1) closePending();
    }
    closePending();
    return shapes;
}

BarGeometry shapeGeometry(const BarShape& shape, uint64_t fileSize, double barWidth) {
    BarGeometry geometry;
    if (fileSize == 0) return geometry;
    const double scale = barWidth / static_cast<double>(fileSize);
    geometry.x = static_cast<double>(shape.start) * scale;
    geometry.width = static_cast<double>(shape.end - shape.start) * scale;
    const double minimum = isMark(shape.kind)                  ? kMarkMinWidth
                           : shape.kind == BarKind::Unreferenced ? kGapMinWidth
                                                                 : 0;
    if (geometry.width < minimum) {
        geometry.width = minimum;
        geometry.widened = true;
    }
    // The last bytes of a file (an IFD written after the image, say) stay on the bar.
    if (geometry.x + geometry.width > barWidth) geometry.x = std::max(0.0, barWidth - geometry.width);
    return geometry;
}

std::optional<size_t> shapeAt(std::span<const BarShape> shapes, uint64_t offset) {
    const auto after = std::upper_bound(shapes.begin(), shapes.end(), offset,
                                        [](uint64_t value, const BarShape& shape) { return value < shape.start; });
    if (after == shapes.begin()) return std::nullopt;
    const auto holding = after - 1;
    if (offset >= holding->end) return std::nullopt;
    return static_cast<size_t>(holding - shapes.begin());
}
