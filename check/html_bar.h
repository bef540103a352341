// The byte map as a bar: which shapes to draw for a file's ranges, and where.
//
// Bounded whatever the file: a range narrower than a pixel is merged with its
// neighbours, so a bar of width W never has more than 3W + 1 shapes (see
// layoutBar). Nothing vanishes: the header, IFD tables, values, other data and
// overlaps are drawn at least kMarkMinWidth wide, over the image data, and a gap
// at least one pixel wide.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "check/html_report.h"

// What a shape is drawn as: a range's kind, or Overlap over any kind.
enum class BarKind : uint8_t { Header, IfdTable, Value, ImageData, OtherData, Unreferenced, Overlap };
inline constexpr size_t kBarKindCount = 7;

inline constexpr double kBarWidth = 1000;  // pixels, the SVG's user units
inline constexpr double kMarkMinWidth = 3;
inline constexpr double kGapMinWidth = 1;

BarKind barKind(const HtmlRange& range);

// One shape: a range drawn alone (rangeCount 1), or neighbours merged.
struct BarShape {
    uint64_t start = 0;
    uint64_t end = 0;
    BarKind kind = BarKind::ImageData;
    size_t firstRange = 0;  // index in the map
    uint64_t rangeCount = 0;
    std::array<uint64_t, kBarKindCount> rangesByKind{};
    std::array<uint64_t, kBarKindCount> bytesByKind{};
};

// The shapes for a map of a file of fileSize bytes on a bar barWidth pixels wide,
// in file order. Ranges out of order or past the end are cut to follow the one
// before and to end at fileSize, so that no input can break the bound.
std::vector<BarShape> layoutBar(std::span<const HtmlRange> map, uint64_t fileSize, double barWidth = kBarWidth);

struct BarGeometry {
    double x = 0;
    double width = 0;
    bool widened = false;  // drawn wider than its bytes, to stay visible
};

// Where a shape is drawn: its bytes at scale, widened to its kind's minimum and
// kept inside the bar.
BarGeometry shapeGeometry(const BarShape& shape, uint64_t fileSize, double barWidth = kBarWidth);

// Drawn above the image data and gaps, so that a widened mark is not covered by
// its neighbour.
bool isMark(BarKind kind);

// Index of the shape holding offset, or none when offset is past the end.
std::optional<size_t> shapeAt(std::span<const BarShape> shapes, uint64_t offset);
