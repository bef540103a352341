// WriteFile on the standard handles, so the bytes reach a file, a pipe or the
// console exactly as on POSIX (no "\r\n" for "\n"). The run-time's own
// descriptors are put in binary mode too, for anything that writes through them.
#include "platform/system_output.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace platform {
namespace {

bool usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// Writes all of the bytes; false when the handle is missing or a write fails
// (a full disk, a closed pipe). Nothing to write never fails.
bool writeAll(DWORD which, const char* data, size_t size) {
    if (size == 0) return true;
    HANDLE handle = GetStdHandle(which);
    if (!usable(handle)) return false;
    constexpr size_t kChunk = size_t{1} << 30;
    while (size > 0) {
        DWORD want = static_cast<DWORD>(size < kChunk ? size : kChunk);
        DWORD written = 0;
        if (!WriteFile(handle, data, want, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

bool prepareStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return usable(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool writeStandardOutput(const char* data, size_t size) {
    return writeAll(STD_OUTPUT_HANDLE, data, size);
}

bool writeStandardError(const char* data, size_t size) {
    return writeAll(STD_ERROR_HANDLE, data, size);
}

}  // namespace platform
