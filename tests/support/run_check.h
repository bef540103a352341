// Runs the real pagelens-check binary through the one runner.
#pragma once

#include <string>
#include <vector>

#include "support/run_tool.h"

inline RunResult runCheckTool(const std::vector<std::string>& args, const std::string& cwd,
                              const std::string& stdinPath = "/dev/null") {
    RunOptions options;
    options.cwd = cwd;
    options.stdinPath = stdinPath;
    options.program = PAGELENS_CHECK_BINARY;
    return runProcess(args, options);
}

// Runs a shell command in dir (a here-document may end it); its output, standard
// error included, goes to output. True when it succeeded.
bool shellIn(const std::string& dir, const std::string& command, std::string& output);

// The finding IDs of a text report, in order ("NAME: SEVERITY ID ..."), without
// the verdict lines and the totals line; bytes-unused left out when withUnused
// is false.
std::vector<std::string> findingIds(const std::string& report, bool withUnused = false);
