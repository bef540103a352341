// The run: expand the input pattern and report every regular file it matches.
// The process's exit statuses are made here, from the kOk statuses of the steps.
#pragma once

inline constexpr int kRunSucceeded = 0;
inline constexpr int kRunFailed = -1;
inline constexpr int kCommandLineRejected = -3;

// kRunSucceeded when every match was handled or nothing matched; kRunFailed at
// the first file that fails; kCommandLineRejected after the usage text.
int runInspection(int argc, const char* const* argv);

// What the process ends with: the run's status, or kRunFailed for a run that
// succeeded but could not write its report.
int finishRun(int status);
