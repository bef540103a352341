#include "check/html_bar.h"

#include <algorithm>

namespace {

static_assert(static_cast<int>(RangeKind::Header) == static_cast<int>(RangeKind::Header) &&
              static_cast<int>(RangeKind::Unreferenced) == static_cast<int>(RangeKind::Unreferenced),
              "a range's kind is drawn as the bar kind of the same number");

size_t index(RangeKind kind) { return static_cast<size_t>(kind); }

// The marks, most telling first: the colour of a merged shape that holds one.
constexpr RangeKind kMarkPriority[] = {RangeKind::Overlap, RangeKind::Shared, RangeKind::Header,
                                       RangeKind::IfdTable, RangeKind::Value, RangeKind::OtherData};

// Marks get room of their own while they take at most half of the bar.
constexpr double kMarkShare = 0.5;

size_t kindsIn(const BarShape& shape) {
    return static_cast<size_t>(std::count_if(shape.rangesByKind.begin(), shape.rangesByKind.end(),
                                             [](uint64_t count) { return count != 0; }));
}

// A merged shape shows the most telling mark in it, so that no IFD or overlap
// disappears into the strips around it; without one, whatever covers more bytes.
RangeKind mergedKind(const BarShape& shape) {
    for (RangeKind kind : kMarkPriority) {
        if (shape.rangesByKind[index(kind)] != 0) return kind;
    }
    return shape.bytesByKind[index(RangeKind::Unreferenced)] > shape.bytesByKind[index(RangeKind::ImageData)]
               ? RangeKind::Unreferenced
               : RangeKind::ImageData;
}

// A range as drawn: cut to follow the one before it and to end inside the file.
struct CutRange {
    size_t index;
    uint64_t start;
    uint64_t end;
    RangeKind kind;
};

template <typename Visit>
void forEachCutRange(std::span<const HtmlRange> map, uint64_t fileSize, Visit visit) {
    uint64_t cursor = 0;
    for (size_t i = 0; i < map.size(); ++i) {
        const uint64_t start = std::min(std::max(map[i].start, cursor), fileSize);
        const uint64_t end = std::min(std::max(map[i].end, start), fileSize);
        if (end == start) continue;
        cursor = end;
        visit(CutRange{i, start, end, barKind(map[i])});
    }
}

// Pixels per byte: one scale for every byte, or, where the marks get room of
// their own, each mark its width at the bar's scale but at least markMinimum,
// and every other byte a share of what is left.
struct Scale {
    double linear = 0;
    double rest = 0;
    double markMinimum = 0;

    double width(const CutRange& range) const {
        const double bytes = static_cast<double>(range.end - range.start);
        if (markMinimum == 0) return bytes * linear;
        return isMark(range.kind) ? std::max(bytes * linear, markMinimum) : bytes * rest;
    }
    double restWidth(uint64_t bytes) const {
        return static_cast<double>(bytes) * (markMinimum == 0 ? linear : rest);
    }
};

Scale chooseScale(std::span<const HtmlRange> map, uint64_t fileSize, double barWidth) {
    Scale scale;
    scale.linear = barWidth / static_cast<double>(fileSize);
    uint64_t marks = 0, markBytes = 0;
    double markWidth = 0;
    forEachCutRange(map, fileSize, [&](const CutRange& range) {
        if (!isMark(range.kind)) return;
        marks += 1;
        markBytes += range.end - range.start;
    });
    if (marks == 0 || static_cast<double>(marks) > barWidth * kMarkShare) return scale;
    // As wide as kMarkMinWidth where there is room, down to a pixel.
    const double minimum = std::min(kMarkMinWidth, barWidth * kMarkShare / static_cast<double>(marks));
    forEachCutRange(map, fileSize, [&](const CutRange& range) {
        if (isMark(range.kind)) markWidth += std::max(static_cast<double>(range.end - range.start) * scale.linear, minimum);
    });
    // Marks that are wide at scale anyway need no room of their own.
    if (markWidth <= static_cast<double>(markBytes) * scale.linear + 0.5) return scale;
    const uint64_t restBytes = fileSize - markBytes;
    scale.markMinimum = minimum;
    scale.rest = restBytes == 0 ? 0 : std::max(0.0, barWidth - markWidth) / static_cast<double>(restBytes);
    return scale;
}

void addRange(BarShape& shape, const CutRange& range, double x, double width) {
    if (shape.rangeCount == 0) {
        shape.start = range.start;
        shape.firstRange = range.index;
        shape.x = x;
    }
    shape.end = range.end;
    shape.width = x + width - shape.x;
    shape.rangeCount += 1;
    shape.rangesByKind[index(range.kind)] += 1;
    shape.bytesByKind[index(range.kind)] += range.end - range.start;
}

// Drawn to scale, a mark or gap narrower than its minimum is widened over its
// neighbours, and the last bytes of a file stay on the bar.
void widen(BarShape& shape, double barWidth) {
    const double minimum = isMark(shape.kind) ? kMarkMinWidth : shape.kind == RangeKind::Unreferenced ? kGapMinWidth : 0;
    if (shape.width < minimum) {
        shape.width = minimum;
        shape.widened = true;
    }
    if (shape.x + shape.width > barWidth) shape.x = std::max(0.0, barWidth - shape.width);
}

}  // namespace

RangeKind barKind(const HtmlRange& range) {
    if (!range.overlap) return range.kind;
    return range.shared ? RangeKind::Shared : RangeKind::Overlap;
}

bool isMark(RangeKind kind) {
    return std::find(std::begin(kMarkPriority), std::end(kMarkPriority), kind) != std::end(kMarkPriority);
}

// Why at most 3W + 1 shapes for a bar W pixels wide: the ranges are cut to be
// disjoint, so their widths add up to W. A shape is (a) a range at least a
// pixel wide, (b) a merged run at least a pixel wide, or (c) a merged run
// narrower than a pixel, which is closed only by an (a) after it or by the end
// of the map. So there are at most W of (a), W of (b) and W + 1 of (c).
BarLayout layoutBar(std::span<const HtmlRange> map, uint64_t fileSize, double barWidth) {
    BarLayout layout;
    if (fileSize == 0) return layout;
    const Scale scale = chooseScale(map, fileSize, barWidth);
    layout.toScale = scale.markMinimum == 0;

    BarShape pending;  // a run of ranges narrower than a pixel; rangeCount 0 when there is none
    const auto closePending = [&] {
        if (pending.rangeCount == 0) return;
        pending.kind = mergedKind(pending);
        layout.shapes.push_back(pending);
        pending = BarShape{};
    };
    double x = 0;
    uint64_t cursor = 0;
    forEachCutRange(map, fileSize, [&](const CutRange& range) {
        x += scale.restWidth(range.start - cursor);  // bytes the map left out
        cursor = range.end;
        const double width = scale.width(range);
        if (width >= 1) {
            closePending();
            BarShape alone;
            addRange(alone, range, x, width);
            alone.kind = range.kind;
            layout.shapes.push_back(alone);
        } else {
            // Ranges of one kind merge for as long as they run; a run of mixed
            // kinds closes once it fills a pixel, so that it stands for one.
            if (pending.rangeCount != 0 && pending.width >= 1 &&
                (kindsIn(pending) > 1 || pending.rangesByKind[index(range.kind)] == 0)) {
                closePending();
            }
            addRange(pending, range, x, width);
        }
        x += width;
    });
    closePending();
    for (BarShape& shape : layout.shapes) widen(shape, barWidth);
    return layout;
}

std::optional<size_t> shapeAt(std::span<const BarShape> shapes, uint64_t offset) {
    const auto after = std::upper_bound(shapes.begin(), shapes.end(), offset,
                                        [](uint64_t value, const BarShape& shape) { return value < shape.start; });
    if (after == shapes.begin()) return std::nullopt;
    const auto holding = after - 1;
    if (offset >= holding->end) return std::nullopt;
    return static_cast<size_t>(holding - shapes.begin());
}
