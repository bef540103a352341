// Building report text without a printf call per number: the hot path of a big
// listing is turning millions of values into digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// printf into a new string; for the lines written once per file, IFD or message.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Same as "%0*x" with minDigits: lowercase, at least minDigits, more when needed.
inline void appendHex(std::string& out, uint32_t value, int minDigits) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int i = count; i < minDigits; ++i) out.push_back('0');
    while (count > 0) out.push_back(digits[--count]);
}

// Same as "%*u" (pad ' ') or "%0*u" (pad '0'): right-aligned, never cut.
inline void appendDecimal(std::string& out, uint32_t value, int width, char pad = ' ') {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = count; i < width; ++i) out.push_back(pad);
    while (count > 0) out.push_back(digits[--count]);
}

// Same as "%*s": right-aligned in width bytes, never cut.
inline void appendRightAligned(std::string& out, std::string_view text, size_t width) {
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(text);
}
