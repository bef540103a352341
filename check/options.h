// The command line of pagelens-check: GNU-style options, parsed by hand so that
// the same code builds everywhere (no getopt on Windows).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/texts.h"
#include "platform/hash.h"
#include "tiff/severity_overrides.h"

struct CheckInput {
    std::string name;
    bool isList = false;  // a --files-from list ("-": standard input), not a file
};

// A policy to apply: a file (--policy) or a profile shipped with the program (--profile).
struct PolicySource {
    std::string name;
    bool isProfile = false;
};

// Whether to show progress on standard error: when it is a terminal, or as
// --progress and --no-progress force it.
enum class ProgressChoice : uint8_t { Auto, Always, Never };

struct CheckOptions {
    bool json = false;
    bool map = false;
    bool strict = false;
    bool noDecode = false;  // --no-decode: the structure only
    bool nulSeparated = false;  // -0: the lists are NUL-separated, not one name a line
    bool recursive = false;     // -r: a folder named is walked
    bool followLinks = false;   // -L: the walk follows links
    bool allFiles = false;      // --all-files: the walk checks every regular file, not only TIFF names
    ProgressChoice progress = ProgressChoice::Auto;  // the last of --progress and --no-progress
    unsigned jobs = 0;          // -j: files checked at once; 0: as many as the machine has cores
    // --hash: the digests to take of every file, by platform::HashKind.
    std::array<bool, platform::kHashKindCount> hashes = {};
    bool help = false;
    bool version = false;
    std::string htmlPath;  // --html=FILE: the HTML report goes there too; empty: none
    std::string htmlFrom;  // --html-from=JSON: the report is rendered from these JSON Lines ("-": standard input)
    std::vector<CheckInput> inputs;  // in command-line order
    std::vector<PolicySource> policies;  // in command-line order
    std::string showProfile;             // --show-profile=NAME: print it and exit
    // --ignore, --warn, --error: applied over every policy's, the last one given winning.
    SeverityOverrides severities;
};

enum class ParseResult { Run, Rejected };

// Why a command line was rejected: a text of check/texts.h and what it names
// (the option, the value), in that order.
struct OptionProblem {
    const check_texts::CheckText* text = nullptr;
    std::string option = {};
    std::string value = {};
};

// The name of every option the parser knows ("--json", "-0", "--html", ...), so
// that the tests can hold the help and the manual to them. The one-letter
// options without a value may be given together ("-rL").
std::vector<std::string_view> checkOptionNames();

// Parses argv[1..]; on Rejected, problem says why. The usage text, for --help
// and a rejected line, is check_texts::kUsage.
ParseResult parseCheckOptions(int argc, char** argv, CheckOptions& options, OptionProblem& problem);
