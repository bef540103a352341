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
#include "tiff/byte_order.h"

struct FileBytes {
    uint64_t size = 0;
    const uint8_t* whole = nullptr;  // the whole file, when it was read whole
    // Otherwise: fills out with size bytes from offset; false when the read fails.
    std::function<bool(uint64_t offset, uint64_t size, uint8_t* out)> readAt;
    bool readFailed = false;  // a read through readAt failed: the file is unreadable
};

// True when length bytes from offset lie inside the file.
inline bool fits(const FileBytes& file, uint64_t offset, uint64_t length) {
    return rangeFits(offset, length, file.size);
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
