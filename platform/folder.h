// Folders, for the walk of pagelens-check -r: a folder's names with the kind
// each has, what a link leads to, and a folder's identity on its system.
//
// Links are never followed unless asked for: the listing gives a link as a
// link, and a folder entered without following links is opened so that a
// link put in its place meanwhile is refused, not followed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Link: a symbolic link (on Windows, a symbolic link or a junction). Nothing:
// no file there, as at the end of a dangling link.
enum class EntryKind : uint8_t { File, Folder, Link, Other, Nothing };

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::Other;
};

// Where a folder lies: device and inode; on Windows volume and file index.
struct FolderId {
    uint64_t device = 0;
    uint64_t node = 0;
    auto operator<=>(const FolderId&) const = default;
};

enum class FolderOutcome { Listed, NotFound, Denied, Failed, NotFolder };

// Lists the folder at path: every name but "." and "..", in the order of the
// listing, each with its kind (a link as a link), and the folder's identity.
// With followLinks, path may be a link to a folder; without, a link at path
// is NotFolder.
FolderOutcome listFolder(const std::string& path, bool followLinks, std::vector<FolderEntry>& entries, FolderId& id);

// The kind of what path leads to, links followed: File, Folder, Other, or
// Nothing (a dangling link, a loop of links, a name gone).
EntryKind followedKind(const std::string& path);

// The name of an entry of a folder: folder, the separator where it has none
// at its end, and name.
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace platform
