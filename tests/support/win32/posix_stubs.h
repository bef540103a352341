// Windows test builds: the POSIX calls that POSIX-only tests make, declared so
// their files compile. Each fails with ENOSYS; those tests begin with
// POSIX_ONLY() (support/run_tool.h) and are skipped before they get here.
#pragma once

#include <cerrno>
#include <cstddef>

using pid_t_stub = int;

inline int symlink(const char*, const char*) { errno = ENOSYS; return -1; }
inline int link(const char*, const char*) { errno = ENOSYS; return -1; }
inline int mkfifo(const char*, int) { errno = ENOSYS; return -1; }
inline int fork() { errno = ENOSYS; return -1; }
inline int waitpid(int, int*, int) { errno = ENOSYS; return -1; }
inline char* realpath(const char*, char*) { errno = ENOSYS; return nullptr; }
