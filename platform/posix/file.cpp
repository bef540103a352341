#include "platform/file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool pathExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool openInputFile(const std::string& path, bool listedAsRegularFile, InputFile& file) {
    // The type comes from the directory listing or from stat, not from an open:
    // opening a device can act on it (a tape rewinds on close, a watchdog arms)
    // and opening a FIFO releases a writer waiting for a reader. Anything but a
    // regular file is never opened; it has length 0 when the user may read it,
    // and fails like an unopenable file when he may not. A socket cannot be
    // opened at all. A plain file of a listing needs no stat: on a batch of
    // small files a second walk of every path costs as much as the reading.
    struct stat info;
    if (!listedAsRegularFile && ::stat(path.c_str(), &info) != 0) return false;
    if (!listedAsRegularFile && !S_ISREG(info.st_mode)) {
        // Effective IDs, as the open would have used.
        if (S_ISSOCK(info.st_mode) || ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) return false;
        file.fd = -1;
        file.length = 0;
        return true;
    }
    // Non-blocking and no controlling terminal, in case the name was swapped for
    // a FIFO or a terminal after the listing or the stat. Such a swap is caught by the fstat
    // and fails like an unopenable file: the thing that was opened is not the
    // file that was looked at, and its length (0) would describe neither. A
    // swap for another regular file reads that one, as if it had been there all along.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    file.fd = fd;
    file.length = static_cast<uint64_t>(info.st_size);
    return true;
}

uint64_t readFully(InputFile& file, uint8_t* buffer, uint64_t size) {
    // One read(2) moves at most about 2 GiB; large chunks keep the call count low.
    constexpr uint64_t kChunk = uint64_t{1} << 30;
    uint64_t total = 0;
    while (total < size) {
        size_t want = static_cast<size_t>(std::min(size - total, kChunk));
        ssize_t got = ::read(file.fd, buffer + total, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (got == 0) break;
        total += static_cast<uint64_t>(got);
    }
    return total;
}

void closeInputFile(InputFile& file) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
}

}  // namespace platform
