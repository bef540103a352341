// How the steps of tiff/, report/ and app/ answer: kOk (1) on success and any
// other int on failure. A caller passes a failure up unchanged, without looking
// at it; the step that found the fault has already had its one message written
// (by report/), or the fault has none. The process's exit statuses (0, -1 for a
// failed run, -3 for a rejected command line) are made only in app/, from these.
// platform/ answers bool, as the system calls under it do.
#pragma once

inline constexpr int kOk = 1;
inline constexpr int kFailed = 0;
