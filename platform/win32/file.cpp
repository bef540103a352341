// The file layer on Win32. The handle from CreateFileA is wrapped in a run-time
// descriptor (_open_osfhandle), so InputFile is the same on every build; the
// reads go straight to ReadFile, in binary, no translation.
#include "platform/file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

namespace platform {

size_t longestPathName() {
    return 32767;  // the most any Win32 path may hold, prefix and all
}

PathState pathState(const std::string& path) {
    // A search for the one path: found, not found, or refused.
    WIN32_FIND_DATAA data;
    HANDLE handle = FindFirstFileA(path.c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_ACCESS_DENIED ? PathState::Denied : PathState::Missing;
    }
    FindClose(handle);
    return PathState::Exists;
}

bool openInputFile(const std::string& path, InputFile& file) {
    // Not inheritable (no security attributes), like O_CLOEXEC on POSIX.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    // Only a disk file has a length and is read; a pipe or a device counts as
    // empty. The type is the opened handle's own, so it is the one that is read.
    uint64_t length = 0;
    bool regular = GetFileType(handle) == FILE_TYPE_DISK;
    if (regular) {
        LARGE_INTEGER size;
        if (!GetFileSizeEx(handle, &size)) {
            CloseHandle(handle);
            return false;
        }
        length = static_cast<uint64_t>(size.QuadPart);
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return false;
    }
    file.fd = fd;
    file.length = length;
    file.regular = regular;
    return true;
}

uint64_t readFully(InputFile& file, uint8_t* buffer, uint64_t size) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.fd));
    if (handle == INVALID_HANDLE_VALUE) return 0;
    // ReadFile counts in 32 bits; 1 GiB requests keep the call count low.
    constexpr uint64_t kChunk = uint64_t{1} << 30;
    uint64_t total = 0;
    while (total < size) {
        DWORD want = static_cast<DWORD>(std::min(size - total, kChunk));
        DWORD got = 0;
        if (!ReadFile(handle, buffer + total, want, &got, nullptr) || got == 0) break;
        total += got;
    }
    return total;
}

void closeInputFile(InputFile& file) {
    if (file.fd >= 0) _close(file.fd);  // closes the handle with it
    file.fd = -1;
}

}  // namespace platform
