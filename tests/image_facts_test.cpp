// The facts of a file's first page as the HTML report words them, and the
// pages the walk counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_file.h"
#include "check/image_facts.h"
#include "support/check_builder.h"
#include "support/run_tool.h"

namespace {

ImageSummary page() {
    ImageSummary made;
    made.present = true;
    made.width = 2480;
    made.length = 3508;
    made.bits[0] = 8;
    made.compression = 5;
    made.hasPhotometric = true;
    made.photometric = 1;
    made.hasResolution = true;
    made.xResolution[0] = made.yResolution[0] = 300;
    return made;
}

ImageFactTexts textsOf(const ImageSummary& summary, platform::Language language = platform::Language::English) {
    StructureFacts facts;
    facts.firstPage = summary;
    facts.pages = 1;
    return imageFactTexts(facts, language);
}

TEST(ImageFacts, SizeCompressionAndColourByName) {
    const ImageFactTexts texts = textsOf(page());
    EXPECT_EQ(texts.size, "2,480 × 3,508 px");
    EXPECT_EQ(texts.bitDepth, "8 bits");
    EXPECT_EQ(texts.photometric, "BlackIsZero");
    EXPECT_EQ(texts.compression, "LZW");
    EXPECT_EQ(texts.resolution, "300 dpi");
    struct Code {
        uint64_t compression;
        std::string name;
    };
    for (const Code& c : std::vector<Code>{{1, "uncompressed"}, {4, "CCITT G4"}, {7, "JPEG"}, {8, "Deflate"},
                                           {32773, "PackBits"}, {50000, "Zstandard"}, {65000, "65000"}}) {
        ImageSummary summary = page();
        summary.compression = c.compression;
        EXPECT_EQ(textsOf(summary).compression, c.name) << c.compression;
    }
    ImageSummary unknown = page();
    unknown.photometric = 7;
    EXPECT_EQ(textsOf(unknown).photometric, "7");
    unknown.hasPhotometric = false;
    EXPECT_EQ(textsOf(unknown).photometric, "");
    const ImageFactTexts japanese = textsOf(page(), platform::Language::Japanese);
    EXPECT_EQ(japanese.size, "2,480 × 3,508 ピクセル");
    EXPECT_EQ(japanese.bitDepth, "8 ビット");
    EXPECT_EQ(textsOf(ImageSummary{.present = true}, platform::Language::Japanese).compression, "非圧縮");
}

TEST(ImageFacts, BitDepthOfEverySampleOrOfEach) {
    struct Case {
        uint64_t samples;
        std::vector<uint64_t> bits;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1, {1}, "1 bit"},
        {1, {16}, "16 bits"},
        {3, {8, 8, 8}, "3 × 8 bits"},
        {3, {5, 6, 5}, "5, 6, 5 bits"},
        {4, {16, 16, 16, 8}, "16, 16, 16, 8 bits"},
        // More samples than values kept: the first values, and the rest left out.
        {12, {8, 8, 8, 8, 8, 8, 8, 4}, "8, 8, 8, 8, 8, 8, 8, 4, ... bits"},
        // The values could not be read: the default of one bit each.
        {3, {1}, "3 × 1 bits"},
    };
    for (const Case& c : cases) {
        ImageSummary summary = page();
        summary.samplesPerPixel = c.samples;
        summary.bitsKept = c.bits.size();
        for (size_t i = 0; i < c.bits.size(); ++i) summary.bits[i] = c.bits[i];
        EXPECT_EQ(textsOf(summary).bitDepth, c.text) << c.text;
    }
}

TEST(ImageFacts, ResolutionInDotsPerInch) {
    struct Case {
        uint64_t x[2], y[2], unit;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{300, 1}, {300, 1}, 2, "300 dpi"},
        {{600, 2}, {300, 1}, 2, "300 dpi"},
        {{300, 1}, {600, 1}, 2, "300 × 600 dpi"},
        {{145, 2}, {145, 2}, 2, "72.5 dpi"},
        // 118.11 pixels a centimetre is 300 a inch.
        {{11811, 100}, {11811, 100}, 3, "300 dpi"},
        {{1, 1}, {2, 1}, 1, "1 × 2 (no unit)"},
        {{300, 0}, {300, 1}, 2, ""},
    };
    for (const Case& c : cases) {
        ImageSummary summary = page();
        summary.xResolution[0] = c.x[0];
        summary.xResolution[1] = c.x[1];
        summary.yResolution[0] = c.y[0];
        summary.yResolution[1] = c.y[1];
        summary.resolutionUnit = c.unit;
        EXPECT_EQ(textsOf(summary).resolution, c.text) << c.text;
    }
    ImageSummary none = page();
    none.hasResolution = false;
    EXPECT_EQ(textsOf(none).resolution, "");
    EXPECT_EQ(textsOf(ImageSummary{}).size, "");  // no page read, no facts
}

// Pages are the IFDs of the chain that are no reduced-resolution image and no
// mask; the facts are the first page's, even where IFD0 is a thumbnail.
TEST(ImageFacts, PagesAreTheFullImagesOfTheChain) {
    constexpr uint16_t kShort = 3, kLong = 4;
    const auto image = [&](uint64_t at, uint64_t next, uint64_t subfileType, uint64_t width) {
        CheckImage made = soundGray(Order::II, false);
        made.ifdAt = at;
        made.next = next;
        setEntry(made, numbers(Order::II, 254, kLong, {subfileType}));
        setEntry(made, numbers(Order::II, 256, kShort, {width}));
        return made;
    };
    CheckImage first = image(8, 0x400, 1, 2);  // a thumbnail first
    first.extra = {ifdPiece(image(0x400, 0x800, 0, 8)), ifdPiece(image(0x800, 0xc00, 4, 8)),
                   ifdPiece(image(0xc00, 0, 2, 8))};  // a page, a mask, a page of a multi-page file
    TempDir dir;
    dir.write("pages.tif", build(first));
    FileResult result;
    CheckBuffers buffers;
    checkFile(dir.full("pages.tif"), CheckSettings{}, buffers, result);
    EXPECT_EQ(result.facts.pages, 2u);
    ASSERT_TRUE(result.facts.firstPage.present);
    EXPECT_EQ(result.facts.firstPage.ifd, 1u);
    EXPECT_EQ(result.facts.firstPage.width, 8u);
}

}  // namespace
