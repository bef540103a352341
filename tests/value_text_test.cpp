// Value text, code names, meaning suffixes and the summary row, on a small image
// in memory: one row per case, boundaries 0, 0xFFFF and 0xFFFFFFFF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/report_stream.h"
#include "report/code_names.h"
#include "report/report_steps.h"
#include "report/summary.h"
#include "report/value_text.h"
#include "support/expected_text.h"
#include "support/loaded_context.h"
#include "support/run_tool.h"
#include "tiff/context.h"
#include "tiff/entry.h"

namespace {

// Drives the formatting, capture, naming and summary code directly, without running the whole
// tool. Image puts chosen value bytes behind a header in a loaded context, and the formatter and
// the capture function then read that context at the same offset. The captured slots feed the
// later stages: the meaning suffix and the summary fields are both filled from them, and the
// summary ends as one comma-separated row. Text sent to the report stream is fetched by capturing
// the stream around the call. Expected strings with Japanese text are written in UTF-8 and pass
// through cp932 before they are compared.
const Order II = Order::II;
const Order MM = Order::MM;
constexpr uint32_t kMax = 0xffffffff;
constexpr uint32_t kValues = 8;  // the values follow an 8-byte header

// A loaded context over a header and the given value bytes.
struct Image {
    Bytes bytes;
    InspectionContext context;

    Image(Order order, const Bytes& values, uint32_t dumpLimit) : bytes(tiffHeader(order, 8)) {
        // Appending right behind the header puts the first value byte at offset kValues, which the
        // rows below rely on.
        bytes.insert(bytes.end(), values.begin(), values.end());
        context = loadedContext(bytes, byteOrderOf(order));
        // Set last, because the assignment above replaces the whole context, its dump limit
        // included.
        context.dumpLimit = dumpLimit;
    }
};

// What a step writes to the report stream.
template <typename Write>
std::string reportOf(Write write) {
    std::string report;
    // The capture is given the address of a local string, so the streams have to be restored
    // before this function returns.
    platform::captureStreams(&report, nullptr);
    write();
    platform::restoreStreams();
    return report;
}

// The value text as the entry line holds it.
std::string valueText(const InspectionContext& context, uint32_t offset, unsigned unit, uint32_t count) {
    return reportOf([&] {
        // Room is reserved for a single value even when the call prints a long listing. What
        // formatValue returns goes straight to commitReport, so the order is reserve, format,
        // commit.
        char* p = platform::reserveReport(kSingleValueRoom);
        platform::commitReport(formatValue(context, offset, unit, count, p));
    });
}

// Joins the given number of copies of a byte pattern; zero copies give an empty result.
Bytes repeat(Bytes unit, size_t times) {
    Bytes all;
    for (size_t i = 0; i < times; ++i) all.insert(all.end(), unit.begin(), unit.end());
    return all;
}

// One stored value field and what must come of it. The unit is the size of one value in bytes, the
// text is what the formatter prints, and the two slots are what captureFirstValues returns for the
// same arguments.
struct ValueRow {
    Order order;
    Bytes values;
    unsigned unit;
    uint32_t count;
    uint32_t dumpLimit;
    std::string text;  // UTF-8
    uint32_t slot0, slot1;
};

// Checks the printed text and the captured slots together. The dump limit shapes only the text:
// three SHORTs of 8 under limit 1 print one value, yet both slots hold 8.
TEST(FormatValue, TextAndCapturedValues) {
    const Bytes ff4 = {0xff, 0xff, 0xff, 0xff}, zero4 = {0, 0, 0, 0};
    // Read in both byte orders below: the first eight bytes are 1:2 in an MM file and
    // 02000000:01000000 in an II file.
    const Bytes pairs = {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4};
    // A count of 1 or a limit of 1 prints the first value inline, with no sign that more follow.
    // Limit 0 lists everything. Any other limit lists up to that many values and adds a "・" line
    // when some are left out, as with count 3 under limit 2. For unit 8 in an II file the high
    // word comes from the last four bytes: 2c 01 00 00 01 00 00 00 prints as 1:300, and the slots
    // keep that order.
    const std::vector<ValueRow> rows = {
        // unit 1
        {II, {0x00}, 1, 1, 1, "00 (0)", 0, 0},
        {II, {0xff}, 1, 1, 1, "ff (255)", 255, 0},
        {MM, {0xff, 0x00}, 1, 2, 1, "ff (255)", 255, 0},
        {II, {0x80, 0x7f}, 1, 2, 16, "\n             0:80 7f \n", 128, 127},
        {II, {0x80, 0x7f, 0x01}, 1, 3, 2, "\n             0:80 7f \n            ・\n", 128, 127},
        {II, {0x05}, 1, 1, 0, "05 (5)", 5, 0},
        // unit 2
        {II, {0x00, 0x00}, 2, 1, 1, "0000 (0)", 0, 0},
        {II, {0xff, 0xff}, 2, 1, 1, "ffff (65535)", 65535, 0},
        {II, {0x01, 0x02}, 2, 1, 1, "0201 (513)", 513, 0},
        {MM, {0x01, 0x02}, 2, 1, 1, "0102 (258)", 258, 0},
        {MM, {0xff, 0xff, 0, 0}, 2, 2, 0, "\n             0, ffff (65535)\n             1, 0000 (    0)\n", 65535, 0},
        {II, {8, 0, 8, 0, 8, 0}, 2, 3, 1, "0008 (8)", 8, 8},
        {II, {8, 0, 9, 0, 10, 0}, 2, 3, 2, "\n             0, 0008 (    8)\n             1, 0009 (    9)\n            ・\n", 8, 9},
        {II, {1, 0}, 2, 1, 0, "0001 (1)", 1, 0},
        // unit 4
        {II, zero4, 4, 1, 1, "00000000 (0)", 0, 0},
        {II, ff4, 4, 1, 1, "ffffffff (4294967295)", kMax, 0},
        {MM, {0x80, 0, 0, 0}, 4, 1, 1, "80000000 (2147483648)", 0x80000000, 0},
        {II, {0, 0, 1, 0}, 4, 1, 1, "00010000 (65536)", 65536, 0},
        {MM, {0, 0, 1, 0}, 4, 1, 1, "00000100 (256)", 256, 0},
        {II, {0xff, 0xff, 0, 0}, 4, 1, 1, "0000ffff (65535)", 0xffff, 0},
        {II, {0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}, 4, 2, 16,
         "\n             0, ffffffff (4294967295)\n             1, 00000000 (    0)\n", kMax, 0},
        // unit 8: the high word first, as one 64-bit number in the file's order
        {MM, repeat(zero4, 2), 8, 1, 1, "00000000:00000000 (0:0)", 0, 0},
        {II, repeat(ff4, 2), 8, 1, 1, "ffffffff:ffffffff (4294967295:4294967295)", kMax, kMax},
        {MM, {0, 0, 1, 0x2c, 0, 0, 0, 1}, 8, 1, 1, "0000012c:00000001 (300:1)", 300, 1},
        {II, {0x2c, 1, 0, 0, 1, 0, 0, 0}, 8, 1, 1, "00000001:0000012c (1:300)", 1, 300},
        {MM, {0, 0, 0, 0xc8, 0, 0, 0, 1}, 8, 1, 1, "000000c8:00000001 (200:1)", 200, 1},
        {II, {0xc8, 0, 0, 0, 1, 0, 0, 0}, 8, 1, 1, "00000001:000000c8 (1:200)", 1, 200},
        {II, {0, 0, 0, 0, 0, 0, 0xf0, 0x3f}, 8, 1, 1, "3ff00000:00000000 (1072693248:0)", 0x3ff00000, 0},
        {MM, {0x3f, 0xf0, 0, 0, 0, 0, 0, 0}, 8, 1, 1, "3ff00000:00000000 (1072693248:0)", 0x3ff00000, 0},
        {MM, {0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, 8, 1, 1, "0000ffff:ffffffff (65535:4294967295)", 0xffff, kMax},
        {MM, pairs, 8, 2, 1, "00000001:00000002 (1:2)", 1, 2},
        {MM, pairs, 8, 2, 16,
         "\n             0, 00000001:00000002 (    1:    2)\n             1, 00000003:00000004 (    3:    4)\n", 1, 2},
        {II, pairs, 8, 2, 0,
         "\n             0, 02000000:01000000 (33554432:16777216)\n"
         "             1, 04000000:03000000 (67108864:50331648)\n",
         0x02000000, 0x01000000},
        // no text: count 0, or a unit size that no field type has
        {II, {1, 2, 3, 4, 5}, 0, 5, 16, "", 0, 0},
        {II, {1, 2, 3}, 3, 1, 16, "", 0, 0},
        {II, {1, 2}, 2, 0, 0, "", 0, 0},
        {II, {1, 2, 3, 4, 5, 6, 7, 8}, 8, 0, 1, "", 0, 0},
    };
    for (const ValueRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "unit " << row.unit << " count " << row.count << " limit "
                                          << row.dumpLimit << " expecting " << row.text);
        Image image(row.order, row.values, row.dumpLimit);
        EXPECT_EQ(valueText(image.context, kValues, row.unit, row.count), cp932(row.text));
        reader::CapturedValues captured = reader::captureFirstValues(image.context, kValues, row.unit, row.count);
        EXPECT_EQ(captured.slot[0], row.slot0);
        EXPECT_EQ(captured.slot[1], row.slot1);
    }
}

// The index is padded to four digits after ten spaces, so 9999 still fits and 10000 pushes the
// rest of its line one column to the right. Byte listings number their rows of 16 bytes, SHORT
// listings number the values.
TEST(FormatValue, IndexesWiderThanTheirColumn) {
    // Row 10000 of a byte listing and value 10000 of a SHORT listing print five digits.
    Image bytes(II, Bytes(16 * 10000 + 1, 0xab), 0);
    std::string text = valueText(bytes.context, kValues, 1, 16 * 10000 + 1);
    // Rows 0 to 9999 each cost 16 characters besides their bytes: 14 for the index, the colon and
    // the newline. Row 10000 costs 17 for its extra digit, each byte takes three characters, and
    // the last 1 is the newline that opens the listing.
    EXPECT_EQ(text.size(), 10000 * 16 + 17 + (16 * 10000 + 1) * 3 + 1);
    EXPECT_EQ(text.substr(text.size() - 21), "\n          10000:ab \n");
    EXPECT_EQ(text.substr(0, 19), "\n             0:ab ");

    Image shorts(MM, repeat({0xff, 0xff}, 10001), 0);
    text = valueText(shorts.context, kValues, 2, 10001);
    const std::string lastRows = "          9999, ffff (65535)\n          10000, ffff (65535)\n";
    // Stops the test on a text that is too short, since the unsigned subtraction below would wrap
    // and substr would throw.
    ASSERT_GE(text.size(), lastRows.size());
    EXPECT_EQ(text.substr(text.size() - lastRows.size()), lastRows);
}

// In /S every entry with values gives the summary its first values.
TEST(ShortSteps, CaptureForEveryCountButZero) {
    Image image(II, {0x34, 0x12, 0, 0, 1, 0, 0, 0}, 16);
    // Shared by all the calls below, so their order matters: each check depends on what the
    // earlier entries left behind.
    IfdSummary summary;
    // Builds a decoded entry by hand, with its first values already captured, and passes it to the
    // entry step of the short mode. The step takes the values from there into the summary.
    auto entry = [&](uint16_t tag, unsigned unit, uint32_t count) {
        reader::DecodedEntry decoded;
        decoded.entry.tag = tag;
        decoded.entry.count = count;
        decoded.unitSize = unit;
        decoded.valueOffset = kValues;
        decoded.first = reader::captureFirstValues(image.context, kValues, unit, count);
        stepsFor(OutputMode::Short).entry(image.context, summary, 0, decoded);
    };

    // 77 is neither 0 nor a value in the image, so a field left alone can be told from one
    // overwritten with 0.
    summary.imageWidth = 77;
    entry(256, 2, 0);
    EXPECT_EQ(summary.imageWidth, 77u) << "count 0 leaves the field";
    // The count is 5, so the entry does reach the summary, but unit 0 captures zeros and these
    // replace the 77.
    entry(256, 0, 5);
    EXPECT_EQ(summary.imageWidth, 0u) << "an unnamed type captures 0";
    entry(256, 2, 1);
    EXPECT_EQ(summary.imageWidth, 0x1234u);
    // The eight bytes read as one little-endian number are 0x0000000100001234, so the high word 1
    // lands in the first slot and 0x1234 in the second.
    entry(282, 8, 1);
    EXPECT_EQ(summary.xResolution[0], 1u);
    EXPECT_EQ(summary.xResolution[1], 0x1234u);
}

// A slot the count does not reach stays 0, even when more bytes follow in the image. With count 1
// at kValues + 2, unit 2 gives 0x012c and 0.
TEST(CaptureFirstValues, AsFarAsTheCountReaches) {
    Image image(MM, {0, 0, 1, 0x2c, 0, 0, 0, 1, 0xff, 0xff}, 16);
    struct Row {
        uint32_t offset;
        unsigned unit;
        uint32_t count;
        uint32_t slot0, slot1;
    };
    // Some offsets are not multiples of the unit: four bytes from kValues + 6 are 00 01 ff ff,
    // read as 0x0001ffff. That row and the SHORT at kValues + 8 end exactly at the last byte of
    // the image, so there is nothing behind them to read.
    const Row rows[] = {
        {kValues, 1, 3, 0, 0},          {kValues + 2, 1, 2, 1, 0x2c},   {kValues + 3, 1, 1, 0x2c, 0},
        {kValues + 2, 2, 2, 0x012c, 0}, {kValues + 2, 2, 1, 0x012c, 0}, {kValues + 6, 4, 1, 0x0001ffff, 0},
        {kValues, 4, 2, 0x12c, 1},      {kValues, 8, 1, 300, 1},        {kValues + 8, 2, 1, 0xffff, 0},
        {kValues, 2, 0, 0, 0},          {kValues, 0, 3, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "offset " << row.offset << " unit " << row.unit << " count " << row.count);
        reader::CapturedValues captured = reader::captureFirstValues(image.context, row.offset, row.unit, row.count);
        EXPECT_EQ(captured.slot[0], row.slot0);
        EXPECT_EQ(captured.slot[1], row.slot1);
    }
    // The formatter too must be able to read a value that ends with the image.
    EXPECT_EQ(valueText(image.context, kValues + 8, 2, 1), "ffff (65535)");
}

using NameFunction = std::string_view (*)(uint32_t, unsigned);

// The three lookups share one signature, so a single table can hold the cases of them all.
struct NameRow {
    NameFunction function;
    uint32_t code;
    unsigned valueCount;
    const char* name;  // UTF-8
};

// A code without a name gives an empty string, and so does a value count of 0, even for a known
// code.
TEST(CodeNames, ExactWholeCodeMatch) {
    const NameFunction C = compressionName, P = photometricName, R = resolutionUnitName;
    // Codes such as 65537, 0x10000 and 0x10002 have low 16 bits equal to a named code. They must
    // stay unnamed, which fails if a lookup narrows the code first.
    const NameRow rows[] = {
        {C, 0, 1, ""}, {C, 1, 1, "非圧縮"}, {C, 2, 1, "CCITT RLE"}, {C, 3, 1, "CCITT Group 3 FAX"},
        {C, 4, 1, "CCITT Group 4 FAX"}, {C, 5, 1, "LZW圧縮"}, {C, 6, 1, "JPEG圧縮"}, {C, 7, 1, "JPEG圧縮2"},
        {C, 8, 1, ""}, {C, 32773, 1, "Packbits圧縮"}, {C, 32774, 1, ""}, {C, 32946, 1, ""}, {C, 65537, 1, ""},
        {C, 0xffff, 1, ""}, {C, kMax, 1, ""}, {C, 1, 0, ""}, {C, 32773, 0, ""}, {C, 1, 2, "非圧縮"},
        {P, 0, 1, "黒モードモノクロ"}, {P, 1, 1, "白モードモノクロ"}, {P, 2, 1, "RGBダイレクトカラー"},
        {P, 3, 1, "カラーマップ"}, {P, 4, 1, "論理マスク"}, {P, 5, 1, ""}, {P, 0x10000, 1, ""}, {P, 0xffff, 1, ""},
        {P, kMax, 1, ""}, {P, 0, 0, ""}, {P, 0, 2, "黒モードモノクロ"},
        {R, 0, 1, ""}, {R, 1, 1, "None"}, {R, 2, 1, "inch"}, {R, 3, 1, "cm"}, {R, 4, 1, ""}, {R, 0x10002, 1, ""},
        {R, 0xffff, 1, ""}, {R, kMax, 1, ""}, {R, 2, 0, ""},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "code " << row.code << " count " << row.valueCount);
        EXPECT_EQ(std::string(row.function(row.code, row.valueCount)), cp932(row.name));
    }
}

// Only tags 259, 262 and 296 get a suffix here. For them the " / " appears even when no name
// follows, because the code is unknown or the count is 0; the other tags get no text at all.
TEST(CodeNames, MeaningSuffix) {
    struct Row {
        uint16_t tag;
        uint32_t slot0, slot1;
        unsigned valueCount;
        const char* suffix;  // UTF-8
    };
    // The name comes from the first slot alone: compression with slots 0 and 1 shows a bare " / ",
    // although 1 is a named code.
    const Row rows[] = {
        {259, 4, 0, 1, " / CCITT Group 4 FAX"}, {259, 4, 0, 0, " / "},  {259, 1, 4, 2, " / 非圧縮"},
        {259, 0, 1, 1, " / "},                  {262, 0, 0, 1, " / 黒モードモノクロ"},
        {262, 0, 0, 2, " / 黒モードモノクロ"},  {262, 0, 0, 0, " / "},  {262, 5, 1, 1, " / "},
        {262, 4, 0, 1, " / 論理マスク"},        {296, 9, 0, 1, " / "},  {296, 2, 0, 1, " / inch"},
        {296, 3, 1, 2, " / cm"},                {296, kMax, 0, 1, " / "},
        {258, 4, 0, 1, ""},                     {258, 0, 0, 0, ""},     {0, 1, 1, 1, ""},
        {260, 1, 0, 1, ""},                     {33432, 2, 0, 1, ""},   {65535, 1, 0, 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "tag " << row.tag << " slot0 " << row.slot0 << " count " << row.valueCount);
        reader::CapturedValues captured;
        captured.slot[0] = row.slot0;
        captured.slot[1] = row.slot1;
        char suffix[kMeaningSuffixRoom];
        // The result of putMeaningSuffix marks where the text ends, so the comparison does not
        // depend on a terminating null.
        const std::string text(suffix, putMeaningSuffix(suffix, captured, row.valueCount, row.tag));
        EXPECT_EQ(text, cp932(row.suffix));
    }
}

// The ten summary words in the order of the row.
std::vector<uint32_t> summaryWords(const IfdSummary& c) {
    return {c.imageWidth,     c.imageLength,    c.bitsPerSample,  c.compression,    c.photometric,
            c.xResolution[0], c.xResolution[1], c.yResolution[0], c.yResolution[1], c.resolutionUnit};
}

// The reverse of summaryWords, and the two must keep the same order. The indexes are not checked,
// so the vector needs at least ten words.
void setSummaryWords(IfdSummary& c, const std::vector<uint32_t>& w) {
    c.imageWidth = w[0];
    c.imageLength = w[1];
    c.bitsPerSample = w[2];
    c.compression = w[3];
    c.photometric = w[4];
    c.xResolution[0] = w[5];
    c.xResolution[1] = w[6];
    c.yResolution[0] = w[7];
    c.yResolution[1] = w[8];
    c.resolutionUnit = w[9];
}

// Each case compares all ten words, so a value written to the wrong field shows up as well as one
// that is missing.
TEST(Summary, CaptureSummaryCopiesEightTags) {
    // Ten different numbers, none of them shared, so a changed or swapped field can be recognised.
    const std::vector<uint32_t> before = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    struct Row {
        uint16_t tag;
        uint32_t slot0, slot1;
        std::vector<uint32_t> after;
    };
    // The second slot is stored only for the two resolutions, tags 282 and 283; tag 257 with slots
    // 0 and 5 changes nothing but the length. The tags from 255 on must leave the summary as it
    // was.
    const Row rows[] = {
        {256, kMax, 5, {kMax, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {257, 0, 5, {10, 0, 12, 13, 14, 15, 16, 17, 18, 19}},
        {258, 0xffff, 1, {10, 11, 0xffff, 13, 14, 15, 16, 17, 18, 19}},
        {259, 32773, 1, {10, 11, 12, 32773, 14, 15, 16, 17, 18, 19}},
        {262, 4, 1, {10, 11, 12, 13, 4, 15, 16, 17, 18, 19}},
        {282, 300, 1, {10, 11, 12, 13, 14, 300, 1, 17, 18, 19}},
        {283, 0, kMax, {10, 11, 12, 13, 14, 15, 16, 0, kMax, 19}},
        {296, 3, 9, {10, 11, 12, 13, 14, 15, 16, 17, 18, 3}},
        {255, 1, 1, before},
        {260, 1, 1, before},
        {263, 1, 1, before},
        {0, 1, 1, before},
        {33432, 1, 1, before},
        {65535, 1, 1, before},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "tag " << row.tag);
        // A fresh summary for each row keeps one tag's change out of the next case.
        IfdSummary summary;
        setSummaryWords(summary, before);
        reader::CapturedValues captured;
        captured.slot[0] = row.slot0;
        captured.slot[1] = row.slot1;
        captureSummary(summary, row.tag, captured);
        EXPECT_EQ(summaryWords(summary), row.after);
    }
}

TEST(Summary, Rows) {
    struct Row {
        uint32_t ifdIndex;
        std::vector<uint32_t> words;
        const char* row;  // UTF-8
    };
    // What an IFD without any of the eight tags shows.
    const std::vector<uint32_t> defaults = summaryWords(IfdSummary{});
    // The file name stands only in the row of IFD 0, and later IFDs leave that column empty. An
    // unnamed code keeps its number and leaves the name column empty, so the number of commas does
    // not change. Numbers print as unsigned: kMax is 4294967295, not -1.
    const Row rows[] = {
        {0, defaults, "loaded.tif,0,0,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"},
        {1, defaults, ",1,0,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"},
        {0, {1728, 2200, 1, 4, 0, 200, 1, 200, 1, 2},
         "loaded.tif,0,1728,2200,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,200,1,2,inch\n"},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "loaded.tif,0,0,0,0,0,,0,黒モードモノクロ,0,0,0,0,0,\n"},
        {2, std::vector<uint32_t>(10, 0xffff), ",2,65535,65535,65535,65535,,65535,,65535,65535,65535,65535,65535,\n"},
        {0xffff, std::vector<uint32_t>(10, kMax),
         ",65535,4294967295,4294967295,4294967295,4294967295,,4294967295,,4294967295,4294967295,4294967295,"
         "4294967295,4294967295,\n"},
        {0x7fffffff, {640, 480, 8, 32773, 2, 1, 72, 1, 72, 3},
         ",2147483647,640,480,8,32773,Packbits圧縮,2,RGBダイレクトカラー,1,72,1,72,3,cm\n"},
        {0, {1, 1, 1, 32946, 5, 300, 0, 300, 0, 9}, "loaded.tif,0,1,1,1,32946,,5,,300,0,300,0,9,\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        // No value bytes are needed, since the row is made from the summary words and the
        // context's file name and IFD index.
        Image image(MM, {}, 16);
        image.context.ifdIndex = row.ifdIndex;
        IfdSummary summary;
        setSummaryWords(summary, row.words);
        EXPECT_EQ(reportOf([&] { printSummaryRow(image.context, summary); }), cp932(row.row));
    }
}

}  // namespace
