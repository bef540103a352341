// Checks of the safety contract, compiled in only in checked builds
// (PAGELENS_CHECKED, on in the sanitizer and fuzz builds). Release builds test
// every range once where it is read from the file and rely on that afterwards;
// a checked build tests it again where the bytes are touched, so a caller that
// forgot its range test stops at once with the place named, not later with
// wrong text or a sanitizer report far from the cause.
#pragma once

#ifdef PAGELENS_CHECKED
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void pagelensCheckFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "pagelens: check failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

#define PAGELENS_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : pagelensCheckFailed(#condition, __FILE__, __LINE__))
#else
// Compiles away: the condition is not even evaluated.
#define PAGELENS_CHECK(condition) static_cast<void>(0)
#endif
