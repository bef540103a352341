/*
 * Lists a folder's entries with their kinds, and joins and classifies paths. listFolder opens the
 * path once and takes both the folder's identity and its entries from that descriptor, so the two
 * agree even if the path is replaced meanwhile. Links in the listing are reported as links;
 * followedKind tells what one leads to.
 */
#include "platform/folder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FolderOutcome failure(int error) {
    switch (error) {
        case ENOENT: return FolderOutcome::NotFound;
        case EACCES:
        case EPERM: return FolderOutcome::Denied;
        case ENOTDIR:
        case ELOOP: return FolderOutcome::NotFolder;  // O_NOFOLLOW on a link gives ELOOP
        default: return FolderOutcome::Failed;
    }
}

EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

}  // namespace

FolderOutcome listFolder(const std::string& path, bool followLinks, std::vector<FolderEntry>& entries,
                         FolderId& id) {
    entries.clear();
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return failure(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        // close may overwrite errno, so it is saved first.
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    id = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    // On success the stream owns fd and closedir closes it; only after a failure must fd be closed
    // here.
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call, since a failed fstatat in the loop leaves it set.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        EntryKind kind = EntryKind::Other;
        switch (entry->d_type) {
            case DT_REG: kind = EntryKind::File; break;
            case DT_DIR: kind = EntryKind::Folder; break;
            case DT_LNK: kind = EntryKind::Link; break;
            case DT_UNKNOWN: {
                // Some file systems leave the type out of the listing: ask,
                // without following a link. A name gone meanwhile stays a
                // file, to be found missing when it is read.
                struct stat entryInfo;
                kind = ::fstatat(::dirfd(folder), entry->d_name, &entryInfo, AT_SYMLINK_NOFOLLOW) == 0
                           ? kindOf(entryInfo.st_mode)
                           : EntryKind::File;
                break;
            }
            default: break;
        }
        entries.push_back({std::string(name), kind});
        errno = 0;
    }
    // Entries read before an error stay in the vector, though the outcome is Failed.
    const int error = errno;
    ::closedir(folder);
    return error == 0 ? FolderOutcome::Listed : FolderOutcome::Failed;
}

EntryKind followedKind(const std::string& path) {
    struct stat info;
    // A link whose target is missing ends here too.
    if (::stat(path.c_str(), &info) != 0) return EntryKind::Nothing;
    return kindOf(info.st_mode);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // "a" and "b" give "a/b", "a/" and "b" the same; an empty folder gives "b", not "/b".
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

}  // namespace platform
