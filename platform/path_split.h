// Splits a path into drive, directory, name and extension the way the Windows
// run-time does, code page 932 aware, into parts of bounded size.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct PathParts {
    std::string drive;      // "C:" or empty
    std::string directory;  // through the last "\" or "/", or empty
    std::string name;
    std::string extension;  // from the last "." of the last component, or empty
};

// The largest part each buffer holds, its terminating NUL not counted.
inline constexpr size_t kMaxDrive = 2;
inline constexpr size_t kMaxDirectory = 255;
inline constexpr size_t kMaxName = 255;
inline constexpr size_t kMaxExtension = 255;

// False when a part is longer than its buffer allows; parts is then unchanged.
bool splitPath(std::string_view path, PathParts& parts);

// True for a byte that starts a double-byte character in code page 932.
inline bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True for a byte that can end a double-byte character in code page 932. "\"
// (0x5C) is one, "/" (0x2F) and "." (0x2E) are not: a lead byte before either
// stands alone, and the "/" or "." keeps its meaning.
inline bool isCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

}  // namespace platform
