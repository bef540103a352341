// On Windows the command interpreter hands "*" and "?" to the program as typed;
// pagelens-check expands them itself, as a POSIX shell would have.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
inline constexpr bool kExpandWildcards = true;
#else
inline constexpr bool kExpandWildcards = false;  // the shell has done it
#endif

// Appends the names that argument stands for: with no "*" or "?", itself; else
// every match in the finder's order ("." and ".." left out), each as the
// argument's directory part and the name; a pattern that matches nothing stands
// for itself, so that it is reported as not found.
void expandWildcards(const std::string& argument, std::vector<std::string>& names);
