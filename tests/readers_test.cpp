// The loaded-image condition, the byte-order readers and the per-IFD summary reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tiff/context.h"

namespace {

const std::string kName = "a.tif";

// A context over bytes, as a successful load leaves it.
InspectionContext loaded(const std::vector<uint8_t>& bytes, ByteOrder order) {
    InspectionContext context;
    context.displayName = &kName;
    context.image = bytes.data();
    context.imageSize = static_cast<uint32_t>(bytes.size());
    context.byteOrder = order;
    return context;
}

// Eight bytes of padding, then the bytes under test, so the offset matters.
std::vector<uint8_t> at8(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> image(8 + bytes.size(), 0xEE);
    std::copy(bytes.begin(), bytes.end(), image.begin() + 8);
    return image;
}

TEST(IsLoaded, EveryConditionCounts) {
    const std::vector<uint8_t> image(16, 0);
    struct Case {
        std::string name;
        bool withName;
        bool withImage;
        uint32_t size;
        ByteOrder order;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"all set, II", true, true, 16, ByteOrder::LittleEndian, true},
        {"all set, MM", true, true, 16, ByteOrder::BigEndian, true},
        {"size exactly 8", true, true, 8, ByteOrder::LittleEndian, true},
        {"size 7", true, true, 7, ByteOrder::LittleEndian, false},
        {"size 0", true, true, 0, ByteOrder::BigEndian, false},
        {"largest size", true, true, 0xFFFFFFFFu, ByteOrder::BigEndian, true},
        {"no display name", false, true, 16, ByteOrder::LittleEndian, false},
        {"no image", true, false, 16, ByteOrder::LittleEndian, false},
        {"byte order unknown", true, true, 16, ByteOrder::Unknown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InspectionContext context;
        context.displayName = c.withName ? &kName : nullptr;
        context.image = c.withImage ? image.data() : nullptr;
        context.imageSize = c.size;
        context.byteOrder = c.order;
        EXPECT_EQ(isLoaded(context), c.expected);
    }
}

// A loaded image needs a byte order that is not negative, not merely not Unknown.
TEST(IsLoaded, AnyNegativeByteOrderCountsAsUnloaded) {
    const std::vector<uint8_t> image(16, 0);
    InspectionContext context = loaded(image, static_cast<ByteOrder>(-2));
    EXPECT_FALSE(isLoaded(context));
}

TEST(Readers, GiveZeroWithoutALoadedImage) {
    const std::vector<uint8_t> image(16, 0xFF);
    InspectionContext fresh;  // before any file: no image, byte order unknown
    InspectionContext shortImage = loaded(image, ByteOrder::LittleEndian);
    shortImage.imageSize = 7;
    InspectionContext noName = loaded(image, ByteOrder::BigEndian);
    noName.displayName = nullptr;
    InspectionContext unknownOrder = loaded(image, ByteOrder::Unknown);
    struct Case {
        std::string name;
        const InspectionContext* context;
    };
    for (const Case& c : std::vector<Case>{{"fresh context", &fresh}, {"image of 7 bytes", &shortImage},
                                           {"no display name", &noName}, {"byte order unknown", &unknownOrder}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readU8(*c.context, 0), 0u);
        EXPECT_EQ(readU16(*c.context, 0), 0u);
        EXPECT_EQ(readU32(*c.context, 0), 0u);
        uint32_t high = 0xAAAAAAAAu, low = 0x55555555u;
        EXPECT_EQ(readPair(*c.context, 0, &high, &low), 0u);
        EXPECT_EQ(high, 0xAAAAAAAAu);
        EXPECT_EQ(low, 0x55555555u);
    }
}

TEST(Readers, ValuesInEachByteOrder) {
    enum class Reader { U8, U16, U32 };
    struct Case {
        std::string name;
        Reader reader;
        std::vector<uint8_t> bytes;
        uint32_t little;  // read from an "II" file
        uint32_t big;     // read from an "MM" file
    };
    const std::vector<Case> cases = {
        {"u8", Reader::U8, {0x7F}, 0x7F, 0x7F},
        {"u8 high bit", Reader::U8, {0xFF}, 255, 255},
        {"u16 1,2", Reader::U16, {1, 2}, 513, 258},
        {"u16 255,255 not sign-extended", Reader::U16, {255, 255}, 65535, 65535},
        {"u16 0x80,0x00", Reader::U16, {0x80, 0x00}, 0x0080, 0x8000},
        {"u16 42", Reader::U16, {0x2A, 0x00}, 42, 0x2A00},
        {"u32 0,0,1,0", Reader::U32, {0, 0, 1, 0}, 65536, 256},
        {"u32 128,0,0,0", Reader::U32, {128, 0, 0, 0}, 128, 2147483648u},
        {"u32 all ones", Reader::U32, {255, 255, 255, 255}, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"u32 four distinct bytes", Reader::U32, {0x12, 0x34, 0x56, 0x78}, 0x78563412u, 0x12345678u},
        {"u32 high bytes", Reader::U32, {0x81, 0x92, 0xA3, 0xF4}, 0xF4A39281u, 0x8192A3F4u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> image = at8(c.bytes);
        for (ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
            SCOPED_TRACE(order == ByteOrder::LittleEndian ? "II" : "MM");
            InspectionContext context = loaded(image, order);
            uint32_t expected = order == ByteOrder::LittleEndian ? c.little : c.big;
            uint32_t value = 0;
            switch (c.reader) {
                case Reader::U8: value = readU8(context, 8); break;
                case Reader::U16: value = readU16(context, 8); break;
                case Reader::U32: value = readU32(context, 8); break;
            }
            EXPECT_EQ(value, expected);
        }
    }
}

TEST(ReadPair, HighAndLowWordOfOneNumberInFileOrder) {
    struct Case {
        std::string name;
        ByteOrder order;
        std::vector<uint8_t> bytes;
        uint32_t high, low;
    };
    const std::vector<Case> cases = {
        // RATIONAL 300/1: in "MM" the high word is the numerator, in "II" the denominator.
        {"RATIONAL 300/1 in MM", ByteOrder::BigEndian, {0, 0, 1, 44, 0, 0, 0, 1}, 300, 1},
        {"RATIONAL 300/1 in II", ByteOrder::LittleEndian, {44, 1, 0, 0, 1, 0, 0, 0}, 1, 300},
        {"all high bits, MM", ByteOrder::BigEndian, {0x80, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 0x80000000u,
         0xFFFFFFFFu},
        {"eight distinct bytes, II", ByteOrder::LittleEndian, {1, 2, 3, 4, 5, 6, 7, 8}, 0x08070605u, 0x04030201u},
        {"eight distinct bytes, MM", ByteOrder::BigEndian, {1, 2, 3, 4, 5, 6, 7, 8}, 0x01020304u, 0x05060708u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> image = at8(c.bytes);
        InspectionContext context = loaded(image, c.order);
        uint32_t high = 0, low = 0;
        uint64_t value = readPair(context, 8, &high, &low);
        EXPECT_EQ(high, c.high);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(value, (uint64_t{c.high} << 32) | c.low);
    }
}

TEST(ReadPair, StoresOnlyWhereAPlaceIsGiven) {
    const std::vector<uint8_t> image = at8({44, 1, 0, 0, 1, 0, 0, 0});
    InspectionContext context = loaded(image, ByteOrder::LittleEndian);
    uint32_t high = 0;
    EXPECT_EQ(readPair(context, 8, &high, nullptr), (uint64_t{1} << 32) + 300);
    EXPECT_EQ(high, 1u);
    uint32_t low = 0;
    EXPECT_EQ(readPair(context, 8, nullptr, &low), (uint64_t{1} << 32) + 300);
    EXPECT_EQ(low, 300u);
    EXPECT_EQ(readPair(context, 8, nullptr, nullptr), (uint64_t{1} << 32) + 300);
}

// Checked builds stop at a read that leaves the image, one byte past the end as
// surely as far out (where a 32-bit offset + size would wrap); the last bytes
// that fit still read.
TEST(Readers, CheckedBuildStopsAtAReadOutsideTheImage) {
#ifndef PAGELENS_CHECKED
    GTEST_SKIP() << "the range checks are compiled only in checked builds";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<uint8_t> image(16, 0x5A);
    const InspectionContext context = loaded(image, ByteOrder::BigEndian);
    EXPECT_EQ(readU8(context, 15), 0x5Au);
    EXPECT_EQ(readU16(context, 14), 0x5A5Au);
    EXPECT_EQ(readU32(context, 12), 0x5A5A5A5Au);
    EXPECT_EQ(readPair(context, 8, nullptr, nullptr), 0x5A5A5A5A5A5A5A5Aull);
    // One byte past the end, and an offset whose end wraps to a small number in 32 bits.
    for (uint32_t offset : {16u, 0xFFFFFFFFu}) EXPECT_DEATH(readU8(context, offset), "check failed: fitsInImage");
    for (uint32_t offset : {15u, 0xFFFFFFFFu}) EXPECT_DEATH(readU16(context, offset), "check failed: fitsInImage");
    for (uint32_t offset : {13u, 0xFFFFFFFDu}) EXPECT_DEATH(readU32(context, offset), "check failed: fitsInImage");
    for (uint32_t offset : {9u, 0xFFFFFFF9u}) {
        EXPECT_DEATH(readPair(context, offset, nullptr, nullptr), "check failed: fitsInImage");
    }
#endif
}

TEST(SwapBytes32, ReversesTheFourBytes) {
    struct Case {
        uint32_t value, swapped;
    };
    const std::vector<Case> cases = {
        {1, 16777216}, {16777216, 1}, {0, 0}, {0xFFFFFFFFu, 0xFFFFFFFFu},
        {0x12345678u, 0x78563412u}, {0x000000FFu, 0xFF000000u}, {0x80000000u, 0x00000080u},
        {0x0000FF00u, 0x00FF0000u}, {8, 0x08000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(swapBytes32(c.value), c.swapped);
        EXPECT_EQ(swapBytes32(c.swapped), c.value);
    }
}

TEST(ResetSummary, DefaultsForTheSummaryAndNothingElse) {
    const std::vector<uint8_t> image(32, 0);
    const std::string path = "/tmp/a.tif";
    InspectionContext context = loaded(image, ByteOrder::BigEndian);
    context.mode = OutputMode::Detail;
    context.dumpLimit = 16;
    context.fileCount = 3;
    context.filePath = &path;
    context.ifdIndex = 5;
    // As after an IFD that set every summary field.
    context.imageWidth = 1728;
    context.imageLength = 2200;
    context.bitsPerSample = 8;
    context.compression = 4;
    context.photometric = 2;
    context.xResolution[0] = 200;
    context.xResolution[1] = 3;
    context.yResolution[0] = 100;
    context.yResolution[1] = 7;
    context.resolutionUnit = 3;

    resetSummary(context);

    const std::vector<uint32_t> summary = {
        context.imageWidth,     context.imageLength,    context.bitsPerSample,  context.compression,
        context.photometric,    context.xResolution[0], context.xResolution[1], context.yResolution[0],
        context.yResolution[1], context.resolutionUnit};
    EXPECT_EQ(summary, (std::vector<uint32_t>{0, 0, 1, 1, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(context.mode, OutputMode::Detail);
    EXPECT_EQ(context.dumpLimit, 16u);
    EXPECT_EQ(context.fileCount, 3u);
    EXPECT_EQ(context.filePath, &path);
    EXPECT_EQ(context.displayName, &kName);
    EXPECT_EQ(context.image, image.data());
    EXPECT_EQ(context.imageSize, 32u);
    EXPECT_EQ(context.byteOrder, ByteOrder::BigEndian);
    EXPECT_EQ(context.ifdIndex, 5u);
}

TEST(InspectionContext, RunStartValues) {
    InspectionContext context;
    EXPECT_EQ(context.fileCount, 0u);
    EXPECT_EQ(context.filePath, nullptr);
    EXPECT_EQ(context.displayName, nullptr);
    EXPECT_EQ(context.image, nullptr);
    EXPECT_EQ(context.imageSize, 0u);
    EXPECT_EQ(context.byteOrder, ByteOrder::Unknown);
    EXPECT_EQ(context.ifdIndex, 0u);
    const std::vector<uint32_t> summary = {
        context.imageWidth,     context.imageLength,    context.bitsPerSample,  context.compression,
        context.photometric,    context.xResolution[0], context.xResolution[1], context.yResolution[0],
        context.yResolution[1], context.resolutionUnit};
    EXPECT_EQ(summary, (std::vector<uint32_t>{0, 0, 1, 1, 0, 0, 0, 0, 0, 2}));
}

}  // namespace
