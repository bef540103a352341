// The run: expand the input pattern and report every regular file it matches.
// The process's exit statuses are made here, and only here.
#pragma once

// The tool's own statuses; the process ends with their low 8 bits on POSIX.
enum class [[nodiscard]] ExitStatus : int { Succeeded = 0, RunFailed = -1, CommandLineRejected = -3 };

// Succeeded when every match was handled or nothing matched; RunFailed at the
// first file that fails; CommandLineRejected after the usage text.
ExitStatus runInspection(int argc, const char* const* argv);

// What the process ends with: the run's status, or RunFailed for a run that
// succeeded but could not write its report.
ExitStatus finishRun(ExitStatus status);
