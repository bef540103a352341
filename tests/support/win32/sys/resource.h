// Windows test builds: setrlimit for POSIX-only tests, which are skipped there;
// it always fails (support/win32/posix_stubs.h).
#pragma once
#include <cerrno>

using rlim_t = unsigned long long;
struct rlimit {
    rlim_t rlim_cur;
    rlim_t rlim_max;
};
#define RLIMIT_AS 9

inline int setrlimit(int, const struct rlimit*) { errno = ENOSYS; return -1; }
