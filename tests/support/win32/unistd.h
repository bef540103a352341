// Windows test builds: the run-time's unistd.h, and the POSIX-only calls the
// tests name (support/win32/posix_stubs.h).
#pragma once
#pragma GCC system_header  // no pedantic warning for #include_next
#include_next <unistd.h>
#include "posix_stubs.h"
