#include "check/folder_walk.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/file.h"
#include "platform/folder.h"

namespace {

// TIFF (.tif, .tiff, .tff), BigTIFF (.btf, .tf8, .btif, .btiff), GeoTIFF
// (.gtif, .gtiff) and pyramid TIFF (.ptif, .ptiff).
constexpr std::string_view kTiffExtensions[] = {".tif",  ".tiff",  ".tff",  ".btf",  ".tf8", ".btif",
                                                ".btiff", ".gtif", ".gtiff", ".ptif", ".ptiff"};

bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

Readability unreadableFolder(platform::FolderOutcome outcome) {
    switch (outcome) {
        case platform::FolderOutcome::NotFound: return Readability::NotFound;
        case platform::FolderOutcome::Denied: return Readability::PermissionDenied;
        case platform::FolderOutcome::NotFolder: return Readability::NotRegular;
        default: return Readability::ReadFailed;
    }
}

// A folder being walked: its name and its entries, the next one to visit.
struct OpenFolder {
    std::string path;
    std::vector<platform::FolderEntry> entries;
    size_t next = 0;
};

struct Walker {
    const WalkChoices& choices;
    const WalkVisit& visit;
    std::set<platform::FolderId> seen;
    std::vector<OpenFolder> stack;
    size_t longest = 0;  // the longest path the system takes

    // Lists the folder and goes down into it; a folder seen before is passed
    // over, one that cannot be listed is told.
    void enter(const std::string& path, bool followLinks) {
        OpenFolder folder;
        folder.path = path;
        platform::FolderId id;
        const platform::FolderOutcome outcome = platform::listFolder(path, followLinks, folder.entries, id);
        if (outcome != platform::FolderOutcome::Listed) {
            visit(path, unreadableFolder(outcome));
            return;
        }
        if (!seen.insert(id).second) return;
        std::sort(folder.entries.begin(), folder.entries.end(),
                  [](const platform::FolderEntry& a, const platform::FolderEntry& b) { return a.name < b.name; });
        stack.push_back(std::move(folder));
    }

    void step(const platform::FolderEntry& entry, const std::string& path) {
        platform::EntryKind kind = entry.kind;
        if (kind == platform::EntryKind::Link) {
            if (!choices.followLinks) return;
            kind = platform::followedKind(path);
        }
        if (path.size() > longest) {
            if (kind == platform::EntryKind::Folder || wanted(entry.name)) visit(path, Readability::NameTooLong);
            return;
        }
        switch (kind) {
            case platform::EntryKind::Folder: enter(path, choices.followLinks); break;
            case platform::EntryKind::File: if (wanted(entry.name)) visit(path, Readability::Read); break;
            // A link that leads nowhere, under -L, is a file to check that is not there.
            case platform::EntryKind::Nothing: if (wanted(entry.name)) visit(path, Readability::NotFound); break;
            // FIFOs, devices and sockets are no files to check, even with a TIFF name.
            default: break;
        }
    }

    bool wanted(std::string_view name) const { return choices.allFiles || hasTiffExtension(name); }
};

}  // namespace

bool hasTiffExtension(std::string_view name) {
    return std::any_of(std::begin(kTiffExtensions), std::end(kTiffExtensions),
                       [&](std::string_view extension) { return endsWithIgnoringCase(name, extension); });
}

void walkFolder(const std::string& root, const WalkChoices& choices, const WalkVisit& visit,
                const std::function<bool()>& stop) {
    Walker walker{choices, visit, {}, {}, platform::longestPathName()};
    // The root was named, so a link there is followed, as an open would.
    walker.enter(root, true);
    while (!walker.stack.empty() && !stop()) {
        OpenFolder& folder = walker.stack.back();
        if (folder.next == folder.entries.size()) {
            walker.stack.pop_back();
            continue;
        }
        const platform::FolderEntry entry = std::move(folder.entries[folder.next++]);
        walker.step(entry, platform::joinPath(folder.path, entry.name));
    }
}
