// A file's bytes for the structure check, with 64-bit offsets: classic TIFF and
// BigTIFF alike.
//
// Safety contract: nothing here touches a byte before fits() has passed for its
// range. A small file is held whole; a large one is read piece by piece through
// readAt, so a BigTIFF of many GiB is checked without reading its image data.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/checks.h"

struct FileBytes {
    uint64_t size = 0;
    const uint8_t* whole = nullptr;  // the whole file, when it was read whole
    // Otherwise: fills out with size bytes from offset; false when the read fails.
    std::function<bool(uint64_t offset, uint64_t size, uint8_t* out)> readAt;
    bool readFailed = false;  // a read through readAt failed: the file is unreadable
};

// True when length bytes from offset lie inside the file; a range that ends
// exactly at the end passes. Written so that no sum can wrap.
inline bool fits(const FileBytes& file, uint64_t offset, uint64_t length) {
    return offset <= file.size && length <= file.size - offset;
}

// The bytes of a range that fits: a view into the whole file, or a copy read
// into scratch. Empty (and readFailed set) when the read fails.
inline std::span<const uint8_t> bytesAt(FileBytes& file, uint64_t offset, uint64_t length,
                                        std::vector<uint8_t>& scratch) {
    PAGELENS_CHECK(fits(file, offset, length));
    if (file.whole != nullptr) return {file.whole + offset, static_cast<size_t>(length)};
    scratch.resize(static_cast<size_t>(length));
    if (length > 0 && !file.readAt(offset, length, scratch.data())) {
        file.readFailed = true;
        return {};
    }
    return {scratch.data(), scratch.size()};
}

// Unsigned numbers in the file's byte order, assembled from single bytes so that
// nothing is sign-extended and no alignment is assumed.
inline uint16_t load16(bool bigEndian, const uint8_t* b) {
    return bigEndian ? static_cast<uint16_t>((b[0] << 8) | b[1]) : static_cast<uint16_t>(b[0] | (b[1] << 8));
}

inline uint32_t load32(bool bigEndian, const uint8_t* b) {
    if (bigEndian) return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    return b[0] | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

inline uint64_t load64(bool bigEndian, const uint8_t* b) {
    uint64_t first = load32(bigEndian, b), second = load32(bigEndian, b + 4);
    return bigEndian ? (first << 32) | second : (second << 32) | first;
}

// One unsigned value of 1, 2, 4 or 8 bytes.
inline uint64_t loadUnsigned(bool bigEndian, const uint8_t* b, unsigned size) {
    switch (size) {
        case 1: return b[0];
        case 2: return load16(bigEndian, b);
        case 4: return load32(bigEndian, b);
        default: return load64(bigEndian, b);
    }
}
