// The parts of the finder that are the same on every system: walking the list
// of matches taken when the search started, and the byte wildcard matcher.
#include "platform/finder.h"

namespace platform {

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    // Greedy match with one backtrack point, the last "*": no exponential blow-up.
    size_t p = 0, n = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // "*" first: a name may hold "*" itself, which the star must not take as a literal.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool findNextFile(FileFinder& finder) {
    if (finder.next >= finder.matches.size()) return false;
    const FileFinder::Match& match = finder.matches[finder.next++];
    finder.current = match.name;
    finder.currentType = match.type;
    return finder.next < finder.matches.size();
}

bool isDotsMatch(const FileFinder& finder) {
    return finder.current == "." || finder.current == "..";
}

void closeFinder(FileFinder& finder) {
    finder.directory.clear();
    finder.typedDirectory.clear();
    finder.matches.clear();
    finder.next = 0;
    finder.current.clear();
    finder.currentType = 0;
}

}  // namespace platform
