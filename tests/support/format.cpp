/*
 * Runs vsnprintf twice, first to measure the text and then to write it into a string of that
 * length.
 */
#include "support/format.h"

#include <cstdarg>
#include <cstdio>

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list again;
    // Measuring uses up args, so writing needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}
