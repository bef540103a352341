/*
 * Reads exactly size bytes at an offset with pread, which leaves the descriptor's file position
 * unmoved.
 */
#include "platform/positioned_read.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace platform {

bool readAt(InputFile& file, uint64_t offset, uint8_t* buffer, uint64_t size) {
    constexpr uint64_t kChunk = uint64_t{1} << 30;
    uint64_t total = 0;
    while (total < size) {
        if (offset + total > static_cast<uint64_t>(INT64_MAX)) return false;
        size_t want = static_cast<size_t>(std::min(size - total, kChunk));
        ssize_t got = ::pread(file.fd, buffer + total, want, static_cast<off_t>(offset + total));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before size bytes came; the buffer may be partly filled by
        // then.
        if (got <= 0) return false;
        total += static_cast<uint64_t>(got);
    }
    return true;
}

}  // namespace platform
