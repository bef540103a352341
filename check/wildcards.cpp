/*
 * Turns one argument into names through the platform's file finder, appending to what the caller's
 * list already holds.
 */
#include "check/wildcards.h"

#include "platform/finder.h"

void expandWildcards(const std::string& argument, std::vector<std::string>& names) {
    if (argument.find_first_of("*?") == std::string::npos) {
        names.push_back(argument);
        return;
    }
    size_t separator = argument.find_last_of("/\\");
    std::string directory = separator == std::string::npos ? "" : argument.substr(0, separator + 1);
    platform::FileFinder finder;
    // Only growth past this size counts as a match; finding just "." or ".." does not.
    size_t before = names.size();
    if (platform::findFirstFile(finder, argument)) {
        bool more = true;
        while (more) {
            more = platform::findNextFile(finder);
            if (!platform::isDotsMatch(finder)) names.push_back(directory + finder.current);
        }
    }
    platform::closeFinder(finder);
    if (names.size() == before) names.push_back(argument);
}
