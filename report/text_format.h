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

// printf into a new string; for the lines written once per file or message.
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

inline constexpr uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};

inline int decimalDigitCount(uint32_t value) {
    if (value < 10) return 1;
    // log10 from the bit length (1233 / 4096 ~ log10(2)), then one correction.
    int guess = ((32 - __builtin_clz(value | 1)) * 1233) >> 12;
    return guess + 1 - (value < kPowersOfTen[guess] ? 1 : 0);
}

// Writes the count digits of value ending at end, two at a time.
inline void putDigitsBackwards(char* end, uint32_t value) {
    while (value >= 100) {
        end -= 2;
        std::memcpy(end, &kTables.decimal[2 * (value % 100)], 2);
        value /= 100;
    }
    if (value >= 10) {
        std::memcpy(end - 2, &kTables.decimal[2 * value], 2);
    } else {
        end[-1] = static_cast<char>('0' + value);
    }
}

}  // namespace digits

// Same as "%0*x" with minDigits: lowercase, at least minDigits, more when needed.
inline char* putHex(char* out, uint32_t value, int minDigits) {
    int count = digits::hexDigitCount(value);
    for (; count < minDigits; --minDigits) *out++ = '0';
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

// "%0*x" for a value known to fit Digits (2, 4 or 8) hexadecimal digits.
template <int Digits>
inline char* putHexFixed(char* out, uint32_t value) {
    for (int i = Digits - 2; i >= 0; i -= 2) {
        std::memcpy(out + i, &digits::kTables.hex[2 * (value & 0xFF)], 2);
        value >>= 8;
    }
    return out + Digits;
}

// Same as "%*u" (pad ' ') or "%0*u" (pad '0'): right-aligned, never cut.
inline char* putDecimal(char* out, uint32_t value, int width, char pad = ' ') {
    int count = digits::decimalDigitCount(value);
    for (; count < width; --width) *out++ = pad;
    digits::putDigitsBackwards(out + count, value);
    return out + count;
}

// A row number that counts up in decimal text, so a listing of millions of rows
// does not convert each number anew. put() writes it as "%4u" does.
struct RowNumber {
    // Right-aligned in the first ten bytes; the rest lets put() copy a fixed
    // ten bytes whatever the length, which the caller's room allows.
    char text[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '0'};
    int length = 1;

    void increment() {
        int i = 9;
        while (text[i] == '9') text[i--] = '0';
        text[i] = text[i] == ' ' ? '1' : static_cast<char>(text[i] + 1);
        if (9 - i + 1 > length) length = 9 - i + 1;
    }

    char* put(char* out) const {
        if (length <= 4) {
            std::memcpy(out, text + 6, 4);
            return out + 4;
        }
        std::memcpy(out, text + 10 - length, 10);
        return out + length;
    }
};

// "%*u" for a fixed Width, as in the listing rows: the padding is one store.
// Writes Width bytes even for a shorter result, which the row's room allows.
template <int Width>
inline char* putDecimalWidth(char* out, uint32_t value) {
    int count = digits::decimalDigitCount(value);
    if (count < Width) {
        std::memset(out, ' ', Width);
        out += Width - count;
    }
    digits::putDigitsBackwards(out + count, value);
    return out + count;
}

inline char* putText(char* out, std::string_view text) {
    // An unnamed type or tag is an empty view whose data() may be null, and
    // memcpy must not be handed a null pointer even for zero bytes.
    if (text.empty()) return out;
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Same as "%*s": right-aligned in width bytes, never cut.
inline char* putRightAligned(char* out, std::string_view text, size_t width) {
    if (text.size() < width) {
        std::memset(out, ' ', width - text.size());
        out += width - text.size();
    }
    return putText(out, text);
}
