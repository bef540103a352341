// Runs the real pagelens binary and captures exactly what it wrote.
#pragma once

#include <string>
#include <vector>

#include "support/tiff_builder.h"

struct RunResult {
    std::string out;  // standard output bytes
    std::string err;  // standard error bytes
    int status = -1;  // exit status, 0..255 (-1 if killed by a signal)
};

// Runs pagelens with args in directory cwd.
RunResult runTool(const std::vector<std::string>& args, const std::string& cwd);

// Same, with standard output and standard error on one descriptor (2>&1); out
// holds both in the order they were written, err stays empty.
RunResult runToolCombined(const std::vector<std::string>& args, const std::string& cwd);

// Same, with standard output opened on stdoutPath (e.g. "/dev/full").
RunResult runToolWithStdout(const std::vector<std::string>& args, const std::string& cwd,
                            const std::string& stdoutPath);

// A fresh directory that is removed with everything in it when the test ends.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes a file (creating directories on the way) and returns its full path.
    std::string write(const std::string& name, const Bytes& bytes) const;
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string mkdir(const std::string& name) const;
    // path, a separator and name: "/" on POSIX, "\" on Windows, where every "/"
    // of name becomes "\" too, as the tool writes full paths there.
    std::string full(const std::string& name) const;
};

// First statement of a test that needs what only POSIX has (FIFOs, links,
// fork, rlimits, sparse files, the finder's byte order and case): on Windows
// builds it is skipped.
#ifdef _WIN32
#define POSIX_ONLY(why) GTEST_SKIP() << "POSIX only: " << why
#else
#define POSIX_ONLY(why) static_cast<void>(0)
#endif

// The CP932 bytes of a UTF-8 text, for readable expectations in the tests.
std::string cp932(const std::string& utf8);
