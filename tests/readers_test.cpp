// The byte-order readers and the header check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/loaded_context.h"
#include "tiff/context.h"
#include "tiff/header.h"

namespace {


// Eight bytes of padding, then the bytes under test, so the offset matters.
std::vector<uint8_t> at8(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> image(8 + bytes.size(), 0xEE);
    std::copy(bytes.begin(), bytes.end(), image.begin() + 8);
    return image;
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
            InspectionContext context = loadedContext(image, order);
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
        InspectionContext context = loadedContext(image, c.order);
        uint32_t high = 0, low = 0;
        readPair(context, 8, &high, &low);
        EXPECT_EQ(high, c.high);
        EXPECT_EQ(low, c.low);
    }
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
    const InspectionContext context = loadedContext(image, ByteOrder::BigEndian);
    EXPECT_EQ(readU8(context, 15), 0x5Au);
    EXPECT_EQ(readU16(context, 14), 0x5A5Au);
    EXPECT_EQ(readU32(context, 12), 0x5A5A5A5Au);
    uint32_t high = 0, low = 0;
    readPair(context, 8, &high, &low);
    EXPECT_EQ(high, 0x5A5A5A5Au);
    // One byte past the end, and an offset whose end wraps to a small number in 32 bits.
    for (uint32_t offset : {16u, 0xFFFFFFFFu}) EXPECT_DEATH(readU8(context, offset), "check failed: fitsInImage");
    for (uint32_t offset : {15u, 0xFFFFFFFFu}) EXPECT_DEATH(readU16(context, offset), "check failed: fitsInImage");
    for (uint32_t offset : {13u, 0xFFFFFFFDu}) EXPECT_DEATH(readU32(context, offset), "check failed: fitsInImage");
    for (uint32_t offset : {9u, 0xFFFFFFF9u}) {
        EXPECT_DEATH(readPair(context, offset, &high, &low), "check failed: fitsInImage");
    }
#endif
}

// The header check on bytes in memory: the mark picks the byte order in which
// the version and the first IFD offset are read, and only "II" or "MM", 42 and
// an offset of at least 8 pass.
TEST(AcceptImage, ChecksMarkVersionAndFirstIfd) {
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        bool accepted;
        ByteOrder order;
        uint32_t mark, version, firstIfd;
    };
    const std::vector<Case> cases = {
        {"II, offset 8", {'I', 'I', 42, 0, 8, 0, 0, 0}, true, ByteOrder::LittleEndian, 0x4949, 42, 8},
        {"MM, offset 8", {'M', 'M', 0, 42, 0, 0, 0, 8}, true, ByteOrder::BigEndian, 0x4d4d, 42, 8},
        {"MM, top offset", {'M', 'M', 0, 42, 0xFF, 0xFF, 0xFF, 0xFF}, true, ByteOrder::BigEndian, 0x4d4d, 42,
         0xFFFFFFFFu},
        {"II, offset past the image", {'I', 'I', 42, 0, 0, 1, 0, 0}, true, ByteOrder::LittleEndian, 0x4949, 42, 256},
        {"II, offset 7", {'I', 'I', 42, 0, 7, 0, 0, 0}, false, ByteOrder::LittleEndian, 0x4949, 42, 7},
        {"MM, offset 0", {'M', 'M', 0, 42, 0, 0, 0, 0}, false, ByteOrder::BigEndian, 0x4d4d, 42, 0},
        {"II with the version bytes of MM", {'I', 'I', 0, 42, 8, 0, 0, 0}, false, ByteOrder::LittleEndian, 0x4949,
         0x2A00, 8},
        {"version 43", {'I', 'I', 43, 0, 8, 0, 0, 0}, false, ByteOrder::LittleEndian, 0x4949, 43, 8},
        {"IM", {'I', 'M', 42, 0, 8, 0, 0, 0}, false, ByteOrder::Unknown, 0x494d, 0, 0},
        {"MI", {'M', 'I', 0, 42, 0, 0, 0, 8}, false, ByteOrder::Unknown, 0x4d49, 0, 0},
        {"lowercase ii", {'i', 'i', 42, 0, 8, 0, 0, 0}, false, ByteOrder::Unknown, 0x6969, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InspectionContext context;
        reader::TiffHeader header;
        StepResult result = reader::acceptImage(context, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &header);
        EXPECT_EQ(result == StepResult::Ok, c.accepted);
        EXPECT_EQ(header.byteOrder, c.order);
        EXPECT_EQ(header.mark, c.mark);
        EXPECT_EQ(header.version, c.version);
        EXPECT_EQ(header.firstIfd, c.firstIfd);
        // Only an accepted header leaves the context describing the image.
        EXPECT_EQ(context.image, c.accepted ? c.bytes.data() : nullptr);
        EXPECT_EQ(context.imageSize, c.accepted ? 8u : 0u);
        EXPECT_EQ(context.byteOrder, c.accepted ? c.order : ByteOrder::Unknown);
    }
}

}  // namespace
