/*
 * Runs the whole search in findFirstFile, which stores the sorted matches and both forms of the
 * directory. No match is current until findNextFile, defined with the shared parts, has been
 * called; the path and type functions below work on that current match.
 */
#include "platform/finder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

bool findFirstFile(FileFinder& finder, std::string_view pattern) {
    closeFinder(finder);
    size_t slash = pattern.rfind('/');
    // The slash stays on the directory part: "/a*" then searches "/" rather than an empty name,
    // and the open path needs only the name appended.
    std::string directoryPart = slash == std::string_view::npos ? "." : std::string(pattern.substr(0, slash + 1));
    std::string_view namePattern = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
    // A pattern ending in "/" leaves no name to match.
    if (namePattern.empty()) return false;

    char resolved[PATH_MAX];
    if (::realpath(directoryPart.c_str(), resolved) == nullptr) return false;
    DIR* dir = ::opendir(resolved);
    if (dir == nullptr) return false;
    while (const dirent* entry = ::readdir(dir)) {
        if (wildcardMatch(namePattern, entry->d_name)) finder.matches.push_back({entry->d_name, entry->d_type});
    }
    ::closedir(dir);
    // readdir promises no order.
    std::sort(finder.matches.begin(), finder.matches.end(),
              [](const FileFinder::Match& a, const FileFinder::Match& b) { return a.name < b.name; });
    finder.directory = resolved;
    finder.typedDirectory = slash == std::string_view::npos ? std::string() : directoryPart;
    return !finder.matches.empty();
}

std::string matchFullPath(const FileFinder& finder) {
    // The root already ends in the separator, and adding another would give "//name".
    if (finder.directory == "/") return "/" + finder.current;
    return finder.directory + "/" + finder.current;
}

std::string matchOpenPath(const FileFinder& finder) {
    return finder.typedDirectory + finder.current;
}

bool isDirectoryMatch(const FileFinder& finder) {
    // The listing already tells a plain file or directory apart; only links and
    // entries of unknown type need a stat (which follows links).
    if (finder.currentType == DT_REG) return false;
    if (finder.currentType == DT_DIR) return true;
    struct stat info;
    // A dangling link makes stat fail and so counts as no directory.
    return ::stat(matchFullPath(finder).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform
