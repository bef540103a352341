// The command line of pagelens-check: GNU-style options, parsed by hand so that
// the same code builds everywhere (no getopt on Windows).
#pragma once

#include <string>
#include <vector>

struct CheckInput {
    std::string name;
    bool isList = false;  // a --files-from list ("-": standard input), not a file
};

struct CheckOptions {
    bool json = false;
    bool map = false;
    bool strict = false;
    bool nulSeparated = false;  // -0: the lists are NUL-separated, not one name a line
    bool help = false;
    bool version = false;
    std::string htmlPath;  // --html=FILE: the HTML report goes there too; empty: none
    std::vector<CheckInput> inputs;  // in command-line order
};

enum class ParseResult { Run, Rejected };

// Parses argv[1..]; on Rejected, problem says why in one line.
ParseResult parseCheckOptions(int argc, char** argv, CheckOptions& options, std::string& problem);

// The usage text, for --help (standard output) and a rejected line (standard error).
extern const char* const kCheckUsage;
