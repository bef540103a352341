// The file finder: expands one wildcard pattern in one directory.
//
// The pattern's directory part runs through its last "/" ("\" is an ordinary
// byte); the rest is the name pattern, where "*" matches any run of bytes, "?"
// exactly one byte and every other byte itself, case-sensitively. Matches come
// in ascending byte order of their names, "." and ".." included, so runs are
// reproducible.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FileFinder {
    std::string directory;  // absolute, without a trailing "/" unless it is "/"
    struct Match {
        std::string name;
        unsigned char type;  // d_type from the directory listing; DT_UNKNOWN if not given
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

void closeFinder(FileFinder& finder);

// Whole-name wildcard match, "*" and "?" as above; linear in practice.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform
