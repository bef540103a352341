// Windows test builds: the run-time's fcntl.h, and the flag POSIX-only tests
// name (support/win32/posix_stubs.h); it has no meaning there.
#pragma once
#pragma GCC system_header  // no pedantic warning for #include_next
#include_next <fcntl.h>

#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
