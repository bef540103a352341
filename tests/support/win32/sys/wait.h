// Windows test builds: waitpid and its status macros, for POSIX-only tests that
// are skipped there (support/win32/posix_stubs.h).
#pragma once
#include "../posix_stubs.h"

#define WIFEXITED(status) (((status) & 0x7f) == 0)
#define WEXITSTATUS(status) (((status) >> 8) & 0xff)
