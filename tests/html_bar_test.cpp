// The bar of the HTML report: which shapes a byte map becomes, and where they go.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "check/html_bar.h"

namespace {

HtmlRange range(uint64_t start, uint64_t end, RangeKind kind, bool overlap = false) {
    HtmlRange made;
    made.start = start;
    made.end = end;
    made.kind = kind;
    made.overlap = overlap;
    return made;
}

// Header, then count ranges of length bytes each, cycling through kinds, then tail.
std::vector<HtmlRange> repeatedMap(size_t count, uint64_t length, std::vector<RangeKind> kinds,
                                   std::vector<HtmlRange> tail = {}) {
    std::vector<HtmlRange> map = {range(0, 8, RangeKind::Header)};
    uint64_t at = 8;
    for (size_t i = 0; i < count; ++i, at += length) map.push_back(range(at, at + length, kinds[i % kinds.size()]));
    for (HtmlRange& last : tail) {
        last.start += at;
        last.end += at;
        map.push_back(last);
    }
    return map;
}

uint64_t endOf(const std::vector<HtmlRange>& map) { return map.back().end; }

// The shapes follow each other in file order without overlapping, cover the
// file from 0 to its end, and account for every range once.
void expectTiling(const std::vector<BarShape>& shapes, const std::vector<HtmlRange>& map, uint64_t size) {
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.front().start, 0u);
    EXPECT_EQ(shapes.back().end, size);
    for (size_t i = 1; i < shapes.size(); ++i) {
        ASSERT_EQ(shapes[i].start, shapes[i - 1].end) << "shape " << i;
    }
    uint64_t ranges = 0;
    for (const BarShape& shape : shapes) {
        ranges += shape.rangeCount;
        EXPECT_EQ(shape.rangeCount, std::accumulate(shape.rangesByKind.begin(), shape.rangesByKind.end(), uint64_t{0}));
    }
    EXPECT_EQ(ranges, map.size());
}

TEST(HtmlBar, AMillionRangesDrawAtMostThreeShapesAPixel) {
    const std::vector<HtmlRange> ifdAtEnd = {range(0, 20, RangeKind::IfdTable)};
    // Each map is made when its case runs, so that only one is held at a time.
    struct Case {
        const char* what;
        std::function<std::vector<HtmlRange>()> map;
        size_t atMost;
    };
    const Case cases[] = {
        {"one kind: a million strips merge into one shape",
         [&] { return repeatedMap(1000000, 100, {RangeKind::ImageData}, ifdAtEnd); }, 3},
        {"strips and padding alternate",
         [&] { return repeatedMap(1000000, 100, {RangeKind::ImageData, RangeKind::Unreferenced}, ifdAtEnd); },
         3 * 1000 + 1},
        {"every kind in turn",
         [] {
             return repeatedMap(1000000, 7,
                                {RangeKind::ImageData, RangeKind::Value, RangeKind::IfdTable, RangeKind::OtherData,
                                 RangeKind::Unreferenced});
         },
         3 * 1000 + 1},
        // Wide and narrow ranges in turn: each wide one closes a run of narrow ones.
        {"ranges of a pixel and of a byte in turn",
         [] {
             std::vector<HtmlRange> map = {range(0, 8, RangeKind::Header)};
             for (uint64_t at = 8; at + 1001 <= 1000000; at += 1001) {
                 map.push_back(range(at, at + 1000, RangeKind::ImageData));
                 map.push_back(range(at + 1000, at + 1001, RangeKind::Value));
             }
             return map;
         },
         3 * 1000 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<HtmlRange> map = c.map();
        const uint64_t size = endOf(map);
        const BarLayout layout = layoutBar(map, size);
        EXPECT_LE(layout.shapes.size(), c.atMost);
        expectTiling(layout.shapes, map, size);
        EXPECT_NEAR(layout.shapes.back().x + layout.shapes.back().width, kBarWidth, 0.01);
    }
}

TEST(HtmlBar, MergedShapesCountTheirRangesAndShowTheMostTellingKind) {
    // A million 1-byte strips, a thousand a pixel, with an IFD among them in
    // the first pixel and an overlap further on.
    std::vector<HtmlRange> map = repeatedMap(1000000 - 8, 1, {RangeKind::ImageData});
    map[500].kind = RangeKind::IfdTable;
    map[700000].overlap = true;
    const BarLayout layout = layoutBar(map, endOf(map));
    const std::vector<BarShape>& shapes = layout.shapes;
    expectTiling(shapes, map, endOf(map));
    const auto holding = [&](uint64_t offset) { return shapes[*shapeAt(shapes, offset)]; };
    EXPECT_EQ(holding(0).kind, RangeKind::Header);
    EXPECT_EQ(holding(map[500].start).kind, RangeKind::IfdTable);
    EXPECT_EQ(holding(map[500].start).rangeCount, 1u);
    EXPECT_EQ(holding(map[700000].start).kind, RangeKind::Overlap);
    EXPECT_EQ(holding(900000).kind, RangeKind::ImageData);
    EXPECT_GT(holding(900000).rangeCount, 500u);
    EXPECT_FALSE(layout.toScale);

    // Marks too many to get room of their own: one shape holds several, and
    // shows the most telling of them.
    std::vector<HtmlRange> crowded = repeatedMap(1000000, 1, {RangeKind::ImageData, RangeKind::Value});
    crowded[501].kind = RangeKind::IfdTable;
    crowded[503].overlap = true;
    const BarLayout crowdedLayout = layoutBar(crowded, endOf(crowded));
    EXPECT_TRUE(crowdedLayout.toScale);
    EXPECT_EQ(crowdedLayout.shapes[*shapeAt(crowdedLayout.shapes, crowded[501].start)].kind, RangeKind::Overlap);

    // Without a mark, whatever covers more bytes: strips with a byte of padding
    // each look like image data, padding with a byte of data each like a gap.
    const std::vector<HtmlRange> padded = repeatedMap(1000000, 1, {RangeKind::ImageData, RangeKind::ImageData,
                                                                   RangeKind::Unreferenced});
    EXPECT_EQ(layoutBar(padded, endOf(padded)).shapes[500].kind, RangeKind::ImageData);
    const std::vector<HtmlRange> sparse = repeatedMap(1000000, 1, {RangeKind::Unreferenced, RangeKind::Unreferenced,
                                                                   RangeKind::ImageData});
    EXPECT_EQ(layoutBar(sparse, endOf(sparse)).shapes[500].kind, RangeKind::Unreferenced);
}

TEST(HtmlBar, ATwentyByteIfdInTwoGibibytesStaysVisible) {
    constexpr uint64_t kSize = uint64_t{2} << 30;
    struct Case {
        const char* what;
        uint64_t ifdStart;
    };
    const Case cases[] = {{"after the image", kSize - 20}, {"between two strips", kSize / 2}, {"right after the header", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<HtmlRange> map = {range(0, 8, RangeKind::Header)};
        if (c.ifdStart > 8) map.push_back(range(8, c.ifdStart, RangeKind::ImageData));
        map.push_back(range(c.ifdStart, c.ifdStart + 20, RangeKind::IfdTable));
        if (c.ifdStart + 20 < kSize) map.push_back(range(c.ifdStart + 20, kSize, RangeKind::ImageData));
        const BarLayout layout = layoutBar(map, kSize);
        ASSERT_EQ(layout.shapes.size(), map.size());
        const BarShape& header = layout.shapes.front();
        const BarShape& ifd = layout.shapes[*shapeAt(layout.shapes, c.ifdStart)];
        EXPECT_EQ(ifd.kind, RangeKind::IfdTable);
        EXPECT_EQ(header.x, 0);
        EXPECT_EQ(header.width, kMarkMinWidth);
        EXPECT_EQ(ifd.width, kMarkMinWidth);
        // Beside the header, not on it, and inside the bar.
        EXPECT_GE(ifd.x, header.x + header.width);
        EXPECT_LE(ifd.x + ifd.width, kBarWidth + 1e-9);
        EXPECT_FALSE(layout.toScale);
    }
}

TEST(HtmlBar, ImageDataAndGapsShareWhatTheMarksLeave) {
    // 4000 bytes on 1000 pixels. The header (2 pixels at scale) and the value (half
    // a pixel) get 3 each; the 3988 bytes of image data and 2 of the gap share 994.
    const std::vector<HtmlRange> map = {
        range(0, 8, RangeKind::Header),
        range(8, 3996, RangeKind::ImageData),
        range(3996, 3998, RangeKind::Unreferenced),
        range(3998, 4000, RangeKind::Value),
    };
    const BarLayout layout = layoutBar(map, 4000);
    ASSERT_EQ(layout.shapes.size(), 4u);
    const double rest = 994.0 / 3990;
    const struct {
        double x, width;
        bool widened;
    } expected[] = {{0, 3, false}, {3, 3988 * rest, false}, {3 + 3988 * rest, 1, true}, {997, 3, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(layout.shapes[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(layout.shapes[i].width, expected[i].width, 1e-9);
        EXPECT_EQ(layout.shapes[i].widened, expected[i].widened);
    }
    EXPECT_FALSE(layout.toScale);

    // Marks that are wide at scale need no room: the bar stays to scale.
    const std::vector<HtmlRange> wide = {range(0, 100, RangeKind::Header), range(100, 1000, RangeKind::ImageData)};
    const BarLayout wideLayout = layoutBar(wide, 1000);
    EXPECT_TRUE(wideLayout.toScale);
    EXPECT_EQ(wideLayout.shapes[1].x, 100);
    EXPECT_EQ(wideLayout.shapes[1].width, 900);
}

TEST(HtmlBar, RangesOutOfOrderOrPastTheEndAreCut) {
    const std::vector<HtmlRange> map = {
        range(0, 500, RangeKind::ImageData),
        range(100, 300, RangeKind::Value),        // inside the one before: nothing left
        range(400, 700, RangeKind::IfdTable),     // starts where the one before ended
        range(900, 800, RangeKind::Value),        // ends before it starts
        range(950, uint64_t{1} << 63, RangeKind::OtherData),  // past the end of the file
    };
    const std::vector<BarShape> shapes = layoutBar(map, 1000).shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].end, 500u);
    EXPECT_EQ(shapes[1].start, 500u);
    EXPECT_EQ(shapes[1].end, 700u);
    EXPECT_EQ(shapes[1].firstRange, 2u);
    EXPECT_EQ(shapes[2].start, 950u);
    EXPECT_EQ(shapes[2].end, 1000u);
    EXPECT_TRUE(layoutBar(map, 0).shapes.empty());
}

TEST(HtmlBar, ShapeAtFindsTheShapeHoldingAnOffset) {
    const std::vector<HtmlRange> map = {range(0, 8, RangeKind::Header), range(8, 100, RangeKind::IfdTable),
                                        range(200, 1000, RangeKind::ImageData)};
    const std::vector<BarShape> shapes = layoutBar(map, 1000).shapes;
    ASSERT_EQ(shapes.size(), 3u);
    const struct {
        uint64_t offset;
        std::optional<size_t> shape;
    } rows[] = {{0, 0}, {7, 0}, {8, 1}, {99, 1}, {100, std::nullopt}, {199, std::nullopt},
                {200, 2}, {999, 2}, {1000, std::nullopt}, {UINT64_MAX, std::nullopt}};
    for (const auto& row : rows) EXPECT_EQ(shapeAt(shapes, row.offset), row.shape) << row.offset;
}

}  // namespace
