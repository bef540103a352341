#include "platform/positioned_read.h"

#include <io.h>
#include <windows.h>

#include <algorithm>

namespace platform {

bool readAt(InputFile& file, uint64_t offset, uint8_t* buffer, uint64_t size) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.fd));
    if (handle == INVALID_HANDLE_VALUE) return false;
    constexpr uint64_t kChunk = uint64_t{1} << 30;
    uint64_t total = 0;
    while (total < size) {
        // The offset goes in the OVERLAPPED record; on a handle opened for
        // synchronous reading the call still waits for its bytes.
        uint64_t at = offset + total;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD want = static_cast<DWORD>(std::min(size - total, kChunk));
        DWORD got = 0;
        if (!ReadFile(handle, buffer + total, want, &got, &where) || got == 0) return false;
        total += got;
    }
    return true;
}

}  // namespace platform
