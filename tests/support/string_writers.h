// The digit writers of report/text_format.h on a std::string, at any width, so
// that tests and the fuzz target can hold them against printf.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/text_format.h"

// A 32-bit value has at most 8 hexadecimal digits: wider padding is appended
// before them, so the buffer holds what putHex writes whatever the width.
inline void appendHex(std::string& out, uint32_t value, int minDigits) {
    if (minDigits > 8) out.append(static_cast<size_t>(minDigits - 8), '0');
    char buffer[16];
    out.append(buffer, static_cast<size_t>(putHex(buffer, value, minDigits > 8 ? 8 : minDigits) - buffer));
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
