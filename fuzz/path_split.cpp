// The path split on bytes of any value: whatever it decides about double-byte
// characters, the parts it gives join back to the path, each keeps its limit,
// a path short enough for every part always splits, and "/" always separates.
#include "fuzz/targets.h"
#include "platform/path_split.h"

namespace fuzz {

std::string pathSplit(const uint8_t* data, size_t size) {
    std::string_view path(reinterpret_cast<const char*>(data), size);
    platform::PathParts parts;
    parts.name = "untouched";
    if (!platform::splitPath(path, parts)) {
        if (path.size() <= platform::kMaxDirectory) return "a path of " + std::to_string(size) + " bytes failed";
        if (parts.name != "untouched") return "a failed split changed the parts";
        return {};
    }
    if (parts.drive + parts.directory + parts.name + parts.extension != path) return "the parts do not join back";
    if (parts.drive.size() > platform::kMaxDrive || parts.directory.size() > platform::kMaxDirectory ||
        parts.name.size() > platform::kMaxName || parts.extension.size() > platform::kMaxExtension) {
        return "a part is longer than its limit";
    }
    if (!parts.drive.empty() && (parts.drive.size() != 2 || parts.drive[1] != ':')) return "drive is not \"X:\"";
    if (!parts.directory.empty() && parts.directory.back() != '/' && parts.directory.back() != '\\') {
        return "directory does not end in a separator";
    }
    if (!parts.extension.empty() && parts.extension[0] != '.') return "extension does not start with \".\"";
    // "/" is never the second byte of a double-byte character: it always ends the directory.
    if ((parts.name + parts.extension).find('/') != std::string::npos) return "a \"/\" was left in the file name";
    return {};
}

}  // namespace fuzz
