// The file finder: expands one wildcard pattern in one directory. Both backends
// split the pattern into a directory part, through its last separator, and a
// name pattern, where "*" matches any run of bytes and "?" one character; they
// list "." and ".." where they match, take every match at the start (no search
// stays open while the files are read), and give full paths as the directory
// made absolute plus the name.
//
// POSIX: the separator is "/" ("\" is an ordinary byte), "?" is one byte, every
// other byte matches itself, case-sensitively (wildcardMatch below), and the
// matches come in ascending byte order of their names, so runs are reproducible.
// Windows: the system matches (FindFirstFileA): "\" and "/" both separate, a
// leading "C:" names a drive, names match case-insensitively and come in the
// system's order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FileFinder {
    std::string directory;  // absolute, without a trailing "/" unless it is "/"
    // POSIX: the pattern through its last "/" as typed ("" for none), which the
    // matches are opened by; Windows: unused.
    std::string typedDirectory;
    struct Match {
        std::string name;
        unsigned char type;  // from the listing: d_type (DT_UNKNOWN if not given); Windows: directory or 0
    };
    std::vector<Match> matches;
    size_t next = 0;             // index of the match findNextFile makes current
    std::string current;         // name of the current match
    unsigned char currentType = 0;
};

// Starts a search; false when nothing matches (or the directory is not readable).
bool findFirstFile(FileFinder& finder, std::string_view pattern);

// Makes the next match current; true when a further match follows it.
bool findNextFile(FileFinder& finder);

bool isDotsMatch(const FileFinder& finder);
bool isDirectoryMatch(const FileFinder& finder);
std::string matchFullPath(const FileFinder& finder);
// The path the current match is opened by. POSIX: the directory as the pattern
// names it plus the name, the same file as the full path (the working directory
// never changes) reached through fewer folders, a lookup saved for each folder
// of the full path and each file of a batch. Windows: the full path.
std::string matchOpenPath(const FileFinder& finder);

void closeFinder(FileFinder& finder);

// Whole-name wildcard match of the POSIX finder, "*" and "?" as above; linear in practice.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform
