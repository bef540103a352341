// The run: expand the input pattern and report every regular file it matches.
#pragma once

inline constexpr int kRunFailed = -1;

// 0 when every match was handled or nothing matched; -1 at the first file that
// fails; -3 for a rejected command line.
int runInspection(int argc, const char* const* argv);

// What the process ends with: the run's status, or -1 for a run that ended 0
// but could not write its report.
int finishRun(int status);
