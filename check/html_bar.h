// The byte map as a bar: which shapes to draw for a file's ranges, and where.
//
// Nothing vanishes. While a file has few structures (the header, IFD tables,
// values, other data and overlaps: the marks), each gets at least a few pixels
// and the image data and gaps share the rest of the bar in proportion; the bar
// is then not to scale, and says so. A file with too many marks for that is
// drawn to scale, with each mark widened over its neighbours.
//
// Bounded whatever the file: a range narrower than a pixel is merged with its
// neighbours, so a bar of width W never has more than 3W + 1 shapes (see
// layoutBar).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "check/html_report.h"

inline constexpr double kBarWidth = 1000;  // pixels, the SVG's user units
inline constexpr double kMarkMinWidth = 3;
inline constexpr double kGapMinWidth = 1;

// What a shape is drawn as: the range's kind, or Overlap or Shared over any kind.
RangeKind barKind(const HtmlRange& range);

// Drawn above the image data and gaps, so that a widened mark is not covered by
// its neighbour.
bool isMark(RangeKind kind);

// One shape: a range drawn alone (rangeCount 1), or neighbours merged.
struct BarShape {
    uint64_t start = 0;
    uint64_t end = 0;
    RangeKind kind = RangeKind::ImageData;
    size_t firstRange = 0;  // index in the map
    uint64_t rangeCount = 0;
    std::array<uint64_t, kRangeKindCount> rangesByKind{};
    std::array<uint64_t, kRangeKindCount> bytesByKind{};
    double x = 0;  // where it is drawn, in pixels
    double width = 0;
    bool widened = false;  // drawn wider than its bytes at the bar's scale
};

struct BarLayout {
    std::vector<BarShape> shapes;  // in file order
    bool toScale = true;           // false when the marks were given room of their own
};

// The shapes for a map of a file of fileSize bytes on a bar barWidth pixels wide.
// Ranges out of order or past the end are cut to follow the one before and to
// end at fileSize, so that no input can break the bound.
BarLayout layoutBar(std::span<const HtmlRange> map, uint64_t fileSize, double barWidth = kBarWidth);

// Index of the shape holding offset, or none when no shape does.
std::optional<size_t> shapeAt(std::span<const BarShape> shapes, uint64_t offset);
