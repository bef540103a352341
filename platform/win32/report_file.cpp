// The report file on Win32: the temporary file is created with CREATE_NEW under
// a name made of the process ID and a count, and MoveFileEx puts it in place.
#include "platform/report_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace platform {
namespace {

// The volume and the file index of the file at path; false when it cannot be opened.
bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return ok;
}

// True when something that is not a disk file (a device, a pipe) is at path.
bool isDevice(const std::string& path) {
    HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    bool device = GetFileType(handle) != FILE_TYPE_DISK;
    CloseHandle(handle);
    return device;
}

}  // namespace

bool sameFile(const std::string& first, const std::string& second) {
    BY_HANDLE_FILE_INFORMATION a, b;
    if (!fileIdentity(first, a) || !fileIdentity(second, b)) return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

bool openReportFile(const std::string& target, ReportFile& file) {
    file = ReportFile{};
    file.target = target;
    if (isDevice(target)) {
        file.stream = std::fopen(target.c_str(), "wb");
        return file.stream != nullptr;
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            target + "." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(attempt) + ".tmp";
        HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }
        int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            CloseHandle(handle);
            DeleteFileA(name.c_str());
            return false;
        }
        file.stream = _fdopen(fd, "wb");
        if (file.stream == nullptr) {
            _close(fd);
            DeleteFileA(name.c_str());
            return false;
        }
        file.temporary = name;
        return true;
    }
    return false;
}

bool closeReportFile(ReportFile& file) {
    if (file.stream == nullptr) return false;
    bool ok = std::ferror(file.stream) == 0;
    ok = std::fclose(file.stream) == 0 && ok;
    file.stream = nullptr;
    if (file.temporary.empty()) return ok;
    if (ok) ok = MoveFileExA(file.temporary.c_str(), file.target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    if (!ok) DeleteFileA(file.temporary.c_str());
    file.temporary.clear();
    return ok;
}

void discardReportFile(ReportFile& file) {
    if (file.stream == nullptr) return;
    std::fclose(file.stream);
    file.stream = nullptr;
    if (!file.temporary.empty()) DeleteFileA(file.temporary.c_str());
    file.temporary.clear();
}

}  // namespace platform
