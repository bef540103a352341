// Folders on Win32. A folder's identity is its volume's serial number and its
// file index, taken on a handle opened on it (FILE_FLAG_BACKUP_SEMANTICS opens
// a folder; FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not what it
// leads to). Symbolic links and junctions are links; other reparse points
// (deduplicated or cloud files) are the files or folders they stand for.
#include "platform/folder.h"

#include <windows.h>

#include "platform/path_split.h"

namespace platform {
namespace {

FolderOutcome failure(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return FolderOutcome::NotFound;
        case ERROR_ACCESS_DENIED: return FolderOutcome::Denied;
        case ERROR_DIRECTORY: return FolderOutcome::NotFolder;
        default: return FolderOutcome::Failed;
    }
}

bool isLink(DWORD attributes, DWORD reparseTag) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (reparseTag == IO_REPARSE_TAG_SYMLINK || reparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

// The facts of what path names, through a handle that only reads attributes.
bool pathFacts(const std::string& path, bool followLinks, BY_HANDLE_FILE_INFORMATION& facts, DWORD& error) {
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE handle = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    const bool got = GetFileInformationByHandle(handle, &facts) != 0;
    error = got ? 0 : GetLastError();
    CloseHandle(handle);
    return got;
}

}  // namespace

FolderOutcome listFolder(const std::string& path, bool followLinks, std::vector<FolderEntry>& entries,
                         FolderId& id) {
    entries.clear();
    BY_HANDLE_FILE_INFORMATION facts;
    DWORD error = 0;
    if (!pathFacts(path, followLinks, facts, error)) return failure(error);
    // Opened as itself, a link has the reparse attribute; whether it is a
    // junction or another reparse point the listing of its parent told.
    if ((facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FolderOutcome::NotFolder;
    if (!followLinks && (facts.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        WIN32_FIND_DATAA self;
        HANDLE search = FindFirstFileA(path.c_str(), &self);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            if (isLink(self.dwFileAttributes, self.dwReserved0)) return FolderOutcome::NotFolder;
        }
    }
    id = {facts.dwVolumeSerialNumber, (uint64_t{facts.nFileIndexHigh} << 32) | facts.nFileIndexLow};
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(joinPath(path, "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        // An empty folder lists "." and ".."; a drive's root lists neither.
        return error == ERROR_FILE_NOT_FOUND ? FolderOutcome::Listed : failure(error);
    }
    do {
        const std::string_view name = data.cFileName;
        if (name == "." || name == "..") continue;
        EntryKind kind = EntryKind::File;
        if (isLink(data.dwFileAttributes, data.dwReserved0)) kind = EntryKind::Link;
        else if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) kind = EntryKind::Folder;
        else if ((data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) kind = EntryKind::Other;
        entries.push_back({std::string(name), kind});
    } while (FindNextFileA(search, &data));
    error = GetLastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? FolderOutcome::Listed : failure(error);
}

EntryKind followedKind(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION facts;
    DWORD error = 0;
    if (!pathFacts(path, true, facts, error)) return EntryKind::Nothing;
    return (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::File;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // The last byte ends the folder's name with a separator only when it is
    // not the trail byte of a double-byte character ("表" ends in 0x5C).
    bool separated = folder.empty() || (folder.size() == 2 && folder[1] == ':');
    for (size_t i = 0; i < folder.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folder[i]);
        if (IsDBCSLeadByte(byte) && i + 1 < folder.size() &&
            isCp932TrailByte(static_cast<unsigned char>(folder[i + 1]))) {
            separated = false;
            ++i;
        } else {
            separated = byte == '\\' || byte == '/' || (i == 1 && byte == ':');
        }
    }
    return separated ? folder + name : folder + '\\' + name;
}

}  // namespace platform
