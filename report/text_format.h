// Building report text without a printf call per number: the hot path of a big
// listing is turning millions of values into digits.
//
// The put* functions write through a raw pointer and return the end; the caller
// has made room (kMaxDigits per number at most, plus any padding).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// printf into a new string; for the lines written once per file, IFD or message.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace digits {

// "00" to "ff" and "00" to "99", two characters each.
struct Tables {
    char hex[512];
    char decimal[200];
    constexpr Tables() : hex(), decimal() {
        for (int i = 0; i < 256; ++i) {
            hex[2 * i] = "0123456789abcdef"[i >> 4];
            hex[2 * i + 1] = "0123456789abcdef"[i & 15];
        }
        for (int i = 0; i < 100; ++i) {
            decimal[2 * i] = static_cast<char>('0' + i / 10);
            decimal[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
inline constexpr Tables kTables;

inline int hexDigitCount(uint32_t value) {
    return value == 0 ? 1 : (32 - __builtin_clz(value) + 3) / 4;
}

inline int decimalDigitCount(uint32_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

}  // namespace digits

// Same as "%0*x" with minDigits: lowercase, at least minDigits, more when needed.
inline char* putHex(char* out, uint32_t value, int minDigits) {
    int count = digits::hexDigitCount(value);
    if (count < minDigits) {
        std::memset(out, '0', static_cast<size_t>(minDigits - count));
        out += minDigits - count;
    }
    char* end = out + count;
    char* p = end;
    while (p - out >= 2) {
        p -= 2;
        std::memcpy(p, &digits::kTables.hex[2 * (value & 0xFF)], 2);
        value >>= 8;
    }
    if (p > out) *--p = "0123456789abcdef"[value & 0xF];
    return end;
}

// Same as "%*u" (pad ' ') or "%0*u" (pad '0'): right-aligned, never cut.
inline char* putDecimal(char* out, uint32_t value, int width, char pad = ' ') {
    int count = digits::decimalDigitCount(value);
    if (count < width) {
        std::memset(out, pad, static_cast<size_t>(width - count));
        out += width - count;
    }
    char* end = out + count;
    char* p = end;
    while (value >= 100) {
        p -= 2;
        std::memcpy(p, &digits::kTables.decimal[2 * (value % 100)], 2);
        value /= 100;
    }
    if (value >= 10) {
        p -= 2;
        std::memcpy(p, &digits::kTables.decimal[2 * value], 2);
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return end;
}

inline char* putText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

inline void appendHex(std::string& out, uint32_t value, int minDigits) {
    char buffer[16];
    out.append(buffer, static_cast<size_t>(putHex(buffer, value, minDigits) - buffer));
}

inline void appendDecimal(std::string& out, uint32_t value, int width, char pad = ' ') {
    if (width > 10) out.append(static_cast<size_t>(width - 10), pad);
    char buffer[16];
    out.append(buffer, static_cast<size_t>(putDecimal(buffer, value, width > 10 ? 10 : width, pad) - buffer));
}

// Same as "%*s": right-aligned in width bytes, never cut.
inline void appendRightAligned(std::string& out, std::string_view text, size_t width) {
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(text);
}
