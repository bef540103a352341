// Runs the real pagelens binary and captures exactly what it wrote.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/cp932.h"
#include "support/tiff_builder.h"

struct RunResult {
    std::string out;  // standard output bytes
    std::string err;  // standard error bytes
    int status = -1;  // exit status, 0..255 (-1 if killed by a signal)
    int signal = 0;   // the signal that ended it, if one did (POSIX)
    bool timedOut = false;     // killed when its time ran out; the test has failed then
    uint64_t peakRssKiB = 0;   // peak resident size of the tool's process (POSIX)
};

// How runProcess starts the tool. Every run has a time limit: a run still going
// then is killed and the test fails, naming the command, so a hang costs one
// test and not the whole suite.
struct RunOptions {
    std::string cwd = ".";
    bool combined = false;      // standard error on standard output's descriptor (2>&1)
    std::string stdoutPath;     // open this for standard output (e.g. "/dev/full"); out stays empty
    int stdoutFd = -1;          // or take this descriptor (closed in the test process after the start)
    std::string stdinPath = "/dev/null";
    // Standard output through a pipe to this as it arrives, so that gigabytes of
    // report need not be kept; out stays empty.
    std::function<void(const char* data, size_t size)> onOutput;
    std::vector<std::pair<int, uint64_t>> rlimits;  // resource, soft and hard limit (POSIX)
    std::function<void()> childSetup;  // runs in the child after the streams are set, just before exec (POSIX)
    int timeoutSeconds = 180;  // one run; ctest allows a whole test 300 s (tools/test.sh)
    std::string program;       // another program to start (make_samples, a copy of pagelens); empty: pagelens
    // LC_ALL of the run (POSIX), whatever the test's own environment holds: C
    // gives the code page 932 bytes that the byte-exact tests expect; empty:
    // not set. The test's other locale variables (LANG, LANGUAGE, LC_*) are
    // never passed on. On Windows only empty counts: the run then gets none of
    // them; otherwise it inherits the test's locale, as tools/windows.sh set it.
    std::string locale = "C";
    // Variables of the run's own, "NAME=value": LANG, LANGUAGE, ... (on Windows
    // only where locale is empty)
    std::vector<std::string> environment;
};

// The one way the tests start pagelens (with args after the program name).
RunResult runProcess(const std::vector<std::string>& args, const RunOptions& options);

// Runs pagelens with args in directory cwd.
inline RunResult runTool(const std::vector<std::string>& args, const std::string& cwd) {
    RunOptions options;
    options.cwd = cwd;
    return runProcess(args, options);
}

// Same, with standard output and standard error on one descriptor (2>&1); out
// holds both in the order they were written, err stays empty.
inline RunResult runToolCombined(const std::vector<std::string>& args, const std::string& cwd) {
    RunOptions options;
    options.cwd = cwd;
    options.combined = true;
    return runProcess(args, options);
}

// Same, with standard output opened on stdoutPath (e.g. "/dev/full").
inline RunResult runToolWithStdout(const std::vector<std::string>& args, const std::string& cwd,
                                   const std::string& stdoutPath) {
    RunOptions options;
    options.cwd = cwd;
    options.stdoutPath = stdoutPath;
    return runProcess(args, options);
}

// Runs pagelens in cwd with its address space limited to limit bytes (POSIX).
RunResult runUnderAddressLimit(const std::vector<std::string>& args, const std::string& cwd, uint64_t limit);

// The command line for a trace: each argument quoted, cut to 40 bytes.
std::string describeArgs(const std::vector<std::string>& args);

// The bytes of a file, whole; empty when it cannot be read.
std::string readWhole(const std::string& path);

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

// For a test that must be refused what root is not (POSIX): when the tests run
// as root, the child becomes nobody and starts a copy of program in bin, made
// open to all, as a build tree in a private folder is out of nobody's reach.
void runAsNobody(RunOptions& options, const TempDir& bin, const std::string& program);

// First statement of a test that needs what only POSIX has (FIFOs, links,
// fork, rlimits, sparse files, the finder's byte order and case): on Windows
// builds it is skipped.
#ifdef _WIN32
#define POSIX_ONLY(why) GTEST_SKIP() << "POSIX only: " << why
#else
#define POSIX_ONLY(why) static_cast<void>(0)
#endif

