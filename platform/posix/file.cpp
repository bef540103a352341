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

bool openInputFile(const std::string& path, InputFile& file) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return false;
    }
    file.fd = fd;
    file.length = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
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
