// Windows builds only: the test support that has no POSIX counterpart.
#pragma once

#ifdef _WIN32
#include <string>
#include <vector>

#include "support/run_tool.h"

// For runToolWithStdout: start the tool without a standard output handle.
inline const std::string kNoStdout = "<no standard output>";

// runTool that also gives the process's exit code exactly as the system has it
// (RunResult.status keeps only its low 8 bits, as on POSIX).
RunResult runToolWithExitCode(const std::vector<std::string>& args, const std::string& cwd,
                              unsigned long& exitCode);
#endif
