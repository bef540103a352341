// The hand-written digit writers against snprintf, for one value and one width
// per input; a counted row number against the count it stands for.
#include <cstdio>
#include <cstring>

#include "fuzz/targets.h"
#include "report/text_format.h"
#include "tests/support/string_writers.h"

namespace fuzz {
namespace {

std::string printed(const char* format, int width, uint32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, format, width, value);
    return text;
}

std::string mismatch(const char* what, uint32_t value, int width, const std::string& got, const std::string& want) {
    return std::string(what) + " of " + std::to_string(value) + " width " + std::to_string(width) + ": \"" + got +
           "\", not \"" + want + "\"";
}

}  // namespace

std::string digitWriters(const uint8_t* data, size_t size) {
    if (size < 5) return {};
    uint32_t value = data[0] | (uint32_t{data[1]} << 8) | (uint32_t{data[2]} << 16) | (uint32_t{data[3]} << 24);
    int width = data[4] % 41;
    // Room for the widest text and the fixed-width stores of the row writers.
    char text[64];
    std::string got, want;

    // putHex and putDecimal write the width they are given; they are used with 10 at most.
    int putWidth = width % 11;
    want = printed("%0*x", putWidth, value);
    if ((got = std::string(text, putHex(text, value, putWidth))) != want) return mismatch("putHex", value, putWidth, got, want);
    want = printed("%*u", putWidth, value);
    if ((got = std::string(text, putDecimal(text, value, putWidth))) != want) {
        return mismatch("putDecimal", value, putWidth, got, want);
    }
    want = printed("%0*u", putWidth, value);
    if ((got = std::string(text, putDecimal(text, value, putWidth, '0'))) != want) {
        return mismatch("putDecimal '0'", value, putWidth, got, want);
    }
    want = printed("%0*x", 8, value);
    if ((got = std::string(text, putHexFixed<8>(text, value))) != want) return mismatch("putHexFixed<8>", value, 8, got, want);
    want = printed("%0*x", 4, value & 0xFFFF);
    if ((got = std::string(text, putHexFixed<4>(text, value & 0xFFFF))) != want) {
        return mismatch("putHexFixed<4>", value & 0xFFFF, 4, got, want);
    }
    want = printed("%0*x", 2, value & 0xFF);
    if ((got = std::string(text, putHexFixed<2>(text, value & 0xFF))) != want) {
        return mismatch("putHexFixed<2>", value & 0xFF, 2, got, want);
    }
    want = printed("%*u", 5, value);
    if ((got = std::string(text, putDecimalWidth<5>(text, value))) != want) {
        return mismatch("putDecimalWidth<5>", value, 5, got, want);
    }

    // The append forms take any width.
    got.clear();
    appendHex(got, value, width);
    if (got != (want = printed("%0*x", width, value))) return mismatch("appendHex", value, width, got, want);
    got.clear();
    appendDecimal(got, value, width);
    if (got != (want = printed("%*u", width, value))) return mismatch("appendDecimal", value, width, got, want);
    got.clear();
    appendDecimal(got, value, width, '0');
    if (got != (want = printed("%0*u", width, value))) return mismatch("appendDecimal '0'", value, width, got, want);

    // A row number counted up to below 20000: past four digits, where put()
    // switches from the padded copy to the counted one.
    uint32_t count = value % 20000;
    RowNumber number;
    for (uint32_t i = 0; i < count; ++i) number.increment();
    want = printed("%*u", 4, count);
    if ((got = std::string(text, number.put(text))) != want) return mismatch("RowNumber", count, 4, got, want);
    return {};
}

}  // namespace fuzz
