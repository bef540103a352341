// The hand-written number formatting against printf itself, at every digit-count
// boundary of a 32-bit value.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "report/text_format.h"
#include "support/string_writers.h"

namespace {

std::vector<uint32_t> boundaryValues() {
    std::vector<uint32_t> values = {0, 0xF, 0x10, 0xFF, 0x100, 0xFFFF, 0x10000, 0xFFFFFF, 0x1000000, 0xFFFFFFFF};
    for (uint64_t power = 1; power <= 0xFFFFFFFFu; power *= 10) {
        values.push_back(static_cast<uint32_t>(power - 1));
        values.push_back(static_cast<uint32_t>(power));
    }
    return values;
}

std::string printfText(const char* format, int width, uint32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, format, width, value);
    return text;
}

TEST(TextFormat, DecimalMatchesPrintf) {
    for (uint32_t value : boundaryValues()) {
        for (int width : {0, 2, 4, 5, 12}) {
            std::string spaces, zeros;
            appendDecimal(spaces, value, width);
            appendDecimal(zeros, value, width, '0');
            EXPECT_EQ(spaces, printfText("%*u", width, value)) << value << " width " << width;
            EXPECT_EQ(zeros, printfText("%0*u", width, value)) << value << " width " << width;
        }
    }
}

TEST(TextFormat, HexMatchesPrintf) {
    for (uint32_t value : boundaryValues()) {
        for (int digits : {0, 2, 4, 8}) {
            std::string text;
            appendHex(text, value, digits);
            EXPECT_EQ(text, printfText("%0*x", digits, value)) << value << " digits " << digits;
        }
        // Widths past a 32-bit value's 8 digits pad, as printf does.
        for (int digits = 9; digits <= 40; ++digits) {
            std::string text;
            appendHex(text, value, digits);
            EXPECT_EQ(text, printfText("%0*x", digits, value)) << value << " digits " << digits;
        }
        char fixed[8];
        EXPECT_EQ(std::string(fixed, putHexFixed<8>(fixed, value)), printfText("%0*x", 8, value));
        EXPECT_EQ(std::string(fixed, putHexFixed<4>(fixed, value & 0xFFFF)), printfText("%0*x", 4, value & 0xFFFF));
        EXPECT_EQ(std::string(fixed, putHexFixed<2>(fixed, value & 0xFF)), printfText("%0*x", 2, value & 0xFF));
    }
}

TEST(TextFormat, FixedWidthDecimalMatchesPrintf) {
    for (uint32_t value : boundaryValues()) {
        char text[16];
        EXPECT_EQ(std::string(text, putDecimalWidth<5>(text, value)), printfText("%*u", 5, value)) << value;
    }
}

// The counter is stepped through every number up to a million; printf checks it
// wherever a carry can go wrong: every number below 1000, and from there every
// number whose last two digits are 99, 00 or 01, around every carry into the
// hundreds and beyond and every change of width.
TEST(TextFormat, RowNumberCountsLikePrintf) {
    RowNumber number;
    char text[16];
    for (uint32_t i = 0; i <= 1000000; ++i, number.increment()) {
        uint32_t lastTwo = i % 100;
        if (i >= 1000 && lastTwo != 99 && lastTwo != 0 && lastTwo != 1) continue;
        std::string expected = printfText("%*u", 4, i);
        if (std::string(text, number.put(text)) != expected) {
            ADD_FAILURE() << "row " << i;
            break;
        }
    }
}

TEST(TextFormat, RightAlignedNeverCuts) {
    std::string text;
    appendRightAligned(text, "SHORT", 9);
    appendRightAligned(text, "prediction scheme w/ LZW", 17);
    appendRightAligned(text, "", 3);
    EXPECT_EQ(text, "    SHORTprediction scheme w/ LZW   ");
}

TEST(TextFormat, LongLinesAreFormattedWhole) {
    std::string path(3000, 'x');
    EXPECT_EQ(formatText("[%s]", path.c_str()), "[" + path + "]");
    EXPECT_EQ(formatText("%llx(%llu)", 4294967296ull, 4294967296ull), "100000000(4294967296)");
}

}  // namespace
