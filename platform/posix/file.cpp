#include "platform/file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

size_t longestPathName() {
    return PATH_MAX - 1;  // PATH_MAX counts the terminating NUL
}

PathState pathState(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0) return PathState::Exists;
    return errno == EACCES ? PathState::Denied : PathState::Missing;
}

namespace {

// /proc/self/fd, where the kernel reaches exactly the file a descriptor holds
// under the descriptor's number, whatever has become of its own name since.
// Opened once and kept for the run, so that each file costs one lookup there,
// not a walk of the whole path; -1 without /proc.
int descriptorFolder() {
    static const int folder = ::open("/proc/self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC);
    return folder;
}

struct DescriptorName {
    char text[16];
};

DescriptorName descriptorName(int fd) {
    DescriptorName name;
    *std::to_chars(name.text, name.text + sizeof name.text - 1, fd).ptr = '\0';
    return name;
}

// Whether the user may read the file that the O_PATH descriptor names, by the
// effective IDs as an open would judge it.
bool mayRead(int named, const std::string& path) {
    int folder = descriptorFolder();
    if (folder >= 0 && ::faccessat(folder, descriptorName(named).text, R_OK, AT_EACCESS) == 0) return true;
    // Without /proc mounted, ask by name: this only chooses between two messages.
    return (folder < 0 || errno == ENOENT) && ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

// Opens for reading the regular file that the O_PATH descriptor names: through
// /proc the open reaches that very file, so no rename can put a FIFO or a device
// in its place. Non-blocking against a lease held by another program, as a
// refused open. -1 when it cannot be opened.
int reopenForReading(int named, const struct stat& looked, const std::string& path) {
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (int folder = descriptorFolder(); folder >= 0) {
        int fd = ::openat(folder, descriptorName(named).text, kFlags);
        if (fd >= 0 || errno != ENOENT) return fd;
    }
    // No /proc: open the name again, and keep it only when it is the same file.
    // There the open of a node swapped in meanwhile cannot be prevented, only
    // caught, as it fails like an unopenable file.
    int fd = ::open(path.c_str(), kFlags);
    struct stat opened;
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || opened.st_dev != looked.st_dev || opened.st_ino != looked.st_ino)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool openInputFile(const std::string& path, InputFile& file) {
    // The type is taken on a descriptor that only names the file, not from an
    // open for reading: opening a device can act on it (a tape rewinds on close,
    // a watchdog arms) and opening a FIFO releases a writer waiting for a reader.
    // Anything but a regular file is never opened for reading; it has length 0
    // when the user may read it, and fails like an unopenable file when he may
    // not or when it is a socket. Links are followed, as an open would.
    // The folder of descriptors is opened first, so that it does not take the
    // number between the named and the reopened descriptor.
    descriptorFolder();
    int named = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (named < 0) return false;
    struct stat info;
    if (::fstat(named, &info) != 0) {
        ::close(named);
        return false;
    }
    file = InputFile{};
    if (!S_ISREG(info.st_mode)) {
        bool readable = !S_ISSOCK(info.st_mode) && mayRead(named, path);
        ::close(named);
        return readable;
    }
    int fd = reopenForReading(named, info, path);
    if (fd < 0) {
        ::close(named);
        return false;
    }
    file.fd = fd;
    file.named = named;
    file.length = static_cast<uint64_t>(info.st_size);
    file.regular = true;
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
    // The reopened descriptor is mostly the next number after the one it was
    // reopened through: then one call closes both. A system call costs as much
    // as a small file's whole check, and a batch closes thousands.
    if (file.named >= 0 && file.fd == file.named + 1 &&
        ::close_range(static_cast<unsigned>(file.named), static_cast<unsigned>(file.fd), 0) == 0) {
        file.fd = file.named = -1;
        return;
    }
    if (file.fd >= 0) ::close(file.fd);
    if (file.named >= 0) ::close(file.named);
    file.fd = file.named = -1;
}

}  // namespace platform
