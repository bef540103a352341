#include "platform/path_split.h"

namespace platform {

bool splitPath(std::string_view path, PathParts& parts) {
    size_t start = (path.size() >= 2 && path[1] == ':') ? 2 : 0;

    // One pass that steps over double-byte characters, so a trail byte equal to
    // "\" (as in many kanji) is never taken for a separator or a dot. A lead byte
    // pairs only with a trail byte: a name ending in a lead byte keeps the "/"
    // after it.
    size_t directoryEnd = start;  // one past the last separator
    size_t lastDot = std::string_view::npos;
    for (size_t i = start; i < path.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(path[i]);
        if (isCp932LeadByte(byte) && i + 1 < path.size() &&
            isCp932TrailByte(static_cast<unsigned char>(path[i + 1]))) {
            ++i;
        } else if (byte == '\\' || byte == '/') {
            directoryEnd = i + 1;
            lastDot = std::string_view::npos;
        } else if (byte == '.') {
            lastDot = i;
        }
    }
    size_t nameEnd = lastDot == std::string_view::npos ? path.size() : lastDot;

    std::string_view drive = path.substr(0, start);
    std::string_view directory = path.substr(start, directoryEnd - start);
    std::string_view name = path.substr(directoryEnd, nameEnd - directoryEnd);
    std::string_view extension = path.substr(nameEnd);
    if (drive.size() > kMaxDrive || directory.size() > kMaxDirectory || name.size() > kMaxName ||
        extension.size() > kMaxExtension) {
        return false;
    }
    parts.drive = drive;
    parts.directory = directory;
    parts.name = name;
    parts.extension = extension;
    return true;
}

}  // namespace platform
