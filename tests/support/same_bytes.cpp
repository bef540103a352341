#include "support/same_bytes.h"

#include <algorithm>
#include <cstdio>

namespace {

// Up to 32 bytes from at, printable ASCII as it is and every other byte as \xNN.
std::string excerpt(const std::string& text, size_t at) {
    std::string shown;
    for (size_t i = at; i < text.size() && i < at + 32; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    return "\"" + shown + "\"";
}

}  // namespace

testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    size_t common = std::min(actual.size(), expected.size());
    size_t at = static_cast<size_t>(std::mismatch(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(common),
                                                  expected.begin()).first - actual.begin());
    // Start the excerpts a little before the difference, at a line start where there is one near.
    size_t from = at > 16 ? at - 16 : 0;
    size_t lineStart = actual.rfind('\n', at == 0 ? 0 : at - 1);
    if (lineStart != std::string::npos && lineStart + 1 >= from && lineStart < at) from = lineStart + 1;
    return testing::AssertionFailure() << actual.size() << " bytes, expected " << expected.size()
                                       << "; first difference at byte " << at << "\n  actual   from byte " << from
                                       << ": " << excerpt(actual, from) << "\n  expected from byte " << from << ": "
                                       << excerpt(expected, from);
}
