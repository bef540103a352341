/*
 * A ReportFile goes from openReportFile to either closeReportFile or discardReportFile. Both clear
 * the stream, so a discard after a close does nothing. An empty temporary marks a target written
 * in place, with nothing to rename or unlink.
 */
#include "platform/report_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool sameFile(const std::string& first, const std::string& second) {
    struct stat a, b;
    if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
    // Inode numbers are unique only within one device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool openReportFile(const std::string& target, ReportFile& file) {
    file = ReportFile{};
    file.target = target;
    struct stat info;
    bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        file.stream = std::fopen(target.c_str(), "wb");
        return file.stream != nullptr;
    }
    std::string name = target + ".XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp makes the file private; the report gets the mode any new file
    // would, as the umask allows.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file.stream = ::fdopen(fd, "wb");
    if (file.stream == nullptr) {
        ::close(fd);
        ::unlink(name.c_str());
        return false;
    }
    file.temporary = name;
    return true;
}

bool closeReportFile(ReportFile& file) {
    if (file.stream == nullptr) return false;
    bool ok = std::ferror(file.stream) == 0;
    // fclose writes out what is still buffered, so its failure means lost bytes too. It stands
    // before ok so that it runs even after an earlier error, and ferror comes first because fclose
    // ends the stream.
    ok = std::fclose(file.stream) == 0 && ok;
    file.stream = nullptr;
    if (file.temporary.empty()) return ok;
    if (ok) ok = ::rename(file.temporary.c_str(), file.target.c_str()) == 0;
    if (!ok) ::unlink(file.temporary.c_str());
    file.temporary.clear();
    return ok;
}

void discardReportFile(ReportFile& file) {
    if (file.stream == nullptr) return;
    std::fclose(file.stream);
    file.stream = nullptr;
    if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
    file.temporary.clear();
}

}  // namespace platform
