#include "check/options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The options that take a value, as "--name=VALUE" or "--name VALUE".
constexpr std::string_view kFilesFrom = "--files-from";
constexpr std::string_view kHtml = "--html", kHtmlFrom = "--html-from";
constexpr std::string_view kIgnore = "--ignore", kWarn = "--warn", kError = "--error";
constexpr std::string_view kPolicy = "--policy", kProfile = "--profile", kShowProfile = "--show-profile";
constexpr std::string_view kHash = "--hash";
constexpr std::string_view kJobs = "--jobs", kJobsShort = "-j";
constexpr std::string_view kValued[] = {kFilesFrom, kHtml,        kHtmlFrom, kIgnore, kWarn,      kError,
                                        kPolicy,    kProfile,     kShowProfile, kHash,   kJobs, kJobsShort};

// The most files checked at once that -j takes: far more threads than any
// machine has cores gain nothing, and each holds a file's memory.
constexpr unsigned kMostJobs = 1024;

// The options without a value.
struct Flag {
    std::string_view name;
    bool CheckOptions::*field;
};
constexpr Flag kFlags[] = {
    {"--json", &CheckOptions::json},   {"--map", &CheckOptions::map},
    {"--strict", &CheckOptions::strict}, {"--null", &CheckOptions::nulSeparated},
    {"-0", &CheckOptions::nulSeparated}, {"--help", &CheckOptions::help},
    {"--version", &CheckOptions::version}, {"--no-decode", &CheckOptions::noDecode},
    {"-r", &CheckOptions::recursive}, {"--recursive", &CheckOptions::recursive},
    {"-L", &CheckOptions::followLinks}, {"--dereference", &CheckOptions::followLinks},
    {"--all-files", &CheckOptions::allFiles},
};

// The options that choose, the last one given winning.
struct Choice {
    std::string_view name;
    ProgressChoice progress;
};
constexpr Choice kChoices[] = {{"--progress", ProgressChoice::Always}, {"--no-progress", ProgressChoice::Never}};

// "-rL0": one-letter flags given together; false when arg is not only those.
bool setShortFlags(std::string_view arg, CheckOptions& options) {
    if (arg.size() < 3 || arg[0] != '-' || arg[1] == '-') return false;
    for (char letter : arg.substr(1)) {
        const Flag* flag = nullptr;
        for (const Flag& candidate : kFlags) {
            if (candidate.name.size() == 2 && candidate.name[1] == letter) flag = &candidate;
        }
        if (flag == nullptr) return false;
    }
    for (char letter : arg.substr(1)) {
        for (const Flag& flag : kFlags) {
            if (flag.name.size() == 2 && flag.name[1] == letter) options.*flag.field = true;
        }
    }
    return true;
}

// Sets the choice for every ID of a comma-separated list; false, with the
// problem, at the first name that is no finding ID.
bool chooseSeverities(std::string_view option, std::string_view list, SeverityChoice choice,
                      SeverityOverrides& overrides, OptionProblem& problem) {
    while (true) {
        size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        std::optional<FindingId> id = findingIdNamed(name);
        if (!id) {
            problem = {&check_texts::kNotAFindingId, std::string(option), std::string(name)};
            return false;
        }
        overrides.byId[static_cast<size_t>(*id)] = choice;
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

// Adds each digest of a comma-separated list; false, with the problem, at the
// first name that is no digest taken.
bool chooseHashes(std::string_view list, CheckOptions& options, OptionProblem& problem) {
    while (true) {
        const size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto known = std::find(platform::kHashNames.begin(), platform::kHashNames.end(), name);
        if (known == platform::kHashNames.end()) {
            problem = {&check_texts::kNotAHash, std::string(kHash), std::string(name)};
            return false;
        }
        options.hashes[static_cast<size_t>(known - platform::kHashNames.begin())] = true;
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

// -j's value: a number of files to check at once, 1 or more.
bool chooseJobs(std::string_view option, std::string_view value, CheckOptions& options, OptionProblem& problem) {
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() || jobs == 0 || jobs > kMostJobs) {
        problem = {&check_texts::kNotAJobCount, std::string(option), std::string(value)};
        return false;
    }
    options.jobs = jobs;
    return true;
}

// The value of argv[i] when it is a valued option (taking the next argument
// in the second form), none when it is not one; problem is set when the value
// is missing.
std::optional<std::string_view> optionValue(int argc, char** argv, int& i, OptionProblem& problem) {
    const std::string_view arg = argv[i];
    for (std::string_view name : kValued) {
        if (arg == name) {
            if (i + 1 >= argc) {
                problem = {&check_texts::kOptionNeedsValue, std::string(name)};
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        }
        if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
            return arg.substr(name.size() + 1);
        }
        // "-j4": the short option's value joined to it.
        if (name == kJobsShort && arg.size() > name.size() && arg.starts_with(name)) return arg.substr(name.size());
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string_view> checkOptionNames() {
    std::vector<std::string_view> names;
    for (const Flag& flag : kFlags) names.push_back(flag.name);
    for (const Choice& choice : kChoices) names.push_back(choice.name);
    for (std::string_view name : kValued) names.push_back(name);
    return names;
}

ParseResult parseCheckOptions(int argc, char** argv, CheckOptions& options, OptionProblem& problem) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A lone "-" is a file name, as for most tools that take names.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.inputs.push_back({std::string(arg), false});
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        bool known = setShortFlags(arg, options);
        for (const Flag& flag : kFlags) {
            if (arg == flag.name) {
                options.*flag.field = true;
                known = true;
            }
        }
        for (const Choice& choice : kChoices) {
            if (arg == choice.name) {
                options.progress = choice.progress;
                known = true;
            }
        }
        if (known) continue;
        const std::optional<std::string_view> value = optionValue(argc, argv, i, problem);
        if (problem.text != nullptr) return ParseResult::Rejected;
        if (!value) {
            problem = {&check_texts::kUnknownOption, std::string(arg)};
            return ParseResult::Rejected;
        }
        const std::string_view name = arg.starts_with(kJobsShort) && !arg.starts_with("--") ? kJobsShort
                                                                                            : arg.substr(0, arg.find('='));
        if (name == kJobs || name == kJobsShort) {
            if (!chooseJobs(name, *value, options, problem)) return ParseResult::Rejected;
        } else if (name == kFilesFrom) {
            options.inputs.push_back({std::string(*value), true});
        } else if (name == kPolicy || name == kProfile) {
            options.policies.push_back({std::string(*value), name == kProfile});
        } else if (name == kHtmlFrom) {
            if (value->empty()) {
                problem = {&check_texts::kOptionNeedsValue, std::string(kHtmlFrom)};
                return ParseResult::Rejected;
            }
            if (!options.htmlFrom.empty()) {
                problem = {&check_texts::kOptionRepeated, std::string(kHtmlFrom)};
                return ParseResult::Rejected;
            }
            options.htmlFrom = *value;
        } else if (name == kShowProfile) {
            options.showProfile = *value;
        } else if (name == kHash) {
            if (!chooseHashes(*value, options, problem)) return ParseResult::Rejected;
        } else if (name == kIgnore || name == kWarn || name == kError) {
            SeverityChoice choice = name == kIgnore ? SeverityChoice::Ignore
                                    : name == kWarn ? SeverityChoice::Warning
                                                    : SeverityChoice::Error;
            if (!chooseSeverities(name, *value, choice, options.severities, problem)) return ParseResult::Rejected;
        } else if (value->empty()) {
            problem = {&check_texts::kHtmlNeedsName, {}};
            return ParseResult::Rejected;
        } else if (!options.htmlPath.empty()) {
            problem = {&check_texts::kOptionRepeated, std::string(kHtml)};
            return ParseResult::Rejected;
        } else if (arg == kHtml && value->size() > 1 && value->front() == '-') {
            // "--html --json a.tif" is a forgotten name far more often than a
            // report meant to be called "--json"; "--html=--json" still says so.
            problem = {&check_texts::kHtmlNameIsAnOption, std::string(kHtml), std::string(*value)};
            return ParseResult::Rejected;
        } else {
            options.htmlPath = *value;
        }
    }
    if (!options.help && !options.version && !options.htmlFrom.empty()) {
        // A report rendered from JSON checks nothing, and goes to its file.
        if (!options.inputs.empty()) {
            problem = {&check_texts::kHtmlFromWithFiles, options.inputs.front().name};
            return ParseResult::Rejected;
        }
        if (options.htmlPath.empty()) {
            problem = {&check_texts::kHtmlFromNeedsHtml, {}};
            return ParseResult::Rejected;
        }
        return ParseResult::Run;
    }
    if (!options.help && !options.version && options.showProfile.empty() && options.inputs.empty()) {
        problem = {&check_texts::kNoFileToCheck, {}};
        return ParseResult::Rejected;
    }
    return ParseResult::Run;
}
