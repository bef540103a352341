// The finder on Win32: the system expands the pattern (FindFirstFileA and
// FindNextFileA), matching names case-insensitively and yielding them in its
// own order, "." and ".." included where they match. "\" and "/" both end the
// directory part, and a leading "C:" names a drive.
//
// FileFinder.directory holds the directory part made absolute by
// GetFullPathNameA, ending in a separator, so a full path is it plus the name
// (a drive root gives "C:\name", never a doubled separator). A match's type is
// kDirectory when the listing's attributes say so, else 0.
#include "platform/finder.h"

#include <windows.h>

#include "platform/path_split.h"

namespace platform {
namespace {

constexpr unsigned char kDirectory = 1;

bool isSeparator(char byte) { return byte == '\\' || byte == '/'; }

// One past the last separator of text (after a drive "C:" when there is none),
// stepping over double-byte characters of the ANSI code page, whose trail byte
// may have the code of "\". As in the path split, a lead byte pairs only with a
// trail byte (932's range; "/" trails in no ANSI code page), so a name ending
// in a lead byte keeps the "/" after it.
size_t directoryEnd(std::string_view text) {
    size_t end = (text.size() >= 2 && text[1] == ':') ? 2 : 0;
    for (size_t i = end; i < text.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() &&
            isCp932TrailByte(static_cast<unsigned char>(text[i + 1]))) {
            ++i;
        } else if (isSeparator(text[i])) {
            end = i + 1;
        }
    }
    return end;
}

bool absoluteDirectory(const std::string& directoryPart, std::string& absolute) {
    DWORD needed = GetFullPathNameA(directoryPart.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return false;
    std::string buffer(needed, '\0');
    DWORD length = GetFullPathNameA(directoryPart.c_str(), needed, buffer.data(), nullptr);
    if (length == 0 || length >= needed) return false;
    buffer.resize(length);
    if (directoryEnd(buffer) != buffer.size()) buffer += '\\';
    absolute = std::move(buffer);
    return true;
}

}  // namespace

bool findFirstFile(FileFinder& finder, std::string_view pattern) {
    closeFinder(finder);
    size_t nameStart = directoryEnd(pattern);
    std::string_view namePattern = pattern.substr(nameStart);
    if (namePattern.empty()) return false;
    std::string directoryPart = nameStart == 0 ? std::string(".") : std::string(pattern.substr(0, nameStart));

    std::string directory;
    if (!absoluteDirectory(directoryPart, directory)) return false;
    std::string search = directory + std::string(namePattern);
    WIN32_FIND_DATAA data;
    HANDLE handle = FindFirstFileA(search.c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) return false;
    // All names are taken now, in the system's order, so no search handle stays
    // open while the files are read.
    do {
        bool isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        finder.matches.push_back({data.cFileName, isDirectory ? kDirectory : static_cast<unsigned char>(0)});
    } while (FindNextFileA(handle, &data));
    FindClose(handle);
    finder.directory = std::move(directory);
    return true;
}

std::string matchFullPath(const FileFinder& finder) {
    return finder.directory + finder.current;
}

std::string matchOpenPath(const FileFinder& finder) {
    return matchFullPath(finder);
}

bool isDirectoryMatch(const FileFinder& finder) {
    return finder.currentType == kDirectory;
}

}  // namespace platform
