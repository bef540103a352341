// pagelens-check stopped part way through a batch: what it finished stays, on
// standard output and in the HTML report. The list comes from a pipe that the
// test keeps open, so the tool is still at work when it is stopped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/check_defects.h"
#include "support/file_text.h"
#include "support/run_check.h"

namespace {

using namespace defects;

const std::string kOk = "a.tif: verdict=ok errors=0 warnings=0 infos=0\n";

// Runs the tool on args with standard input a pipe that holds "a.tif\n" and is
// never closed by the writer until the tool is stopped, sending it the signal
// once its first record has come out; with stdoutFd set, the output goes there.
RunResult runStopped(const TempDir& dir, const std::vector<std::string>& args, int signal, int stdoutFd = -1) {
    int list[2];
    if (pipe(list) != 0) throw std::runtime_error("pipe failed");
    if (write(list[1], "a.tif\n", 6) != 6) throw std::runtime_error("write failed");
    const std::string pidFile = dir.full("pid");
    RunOptions options;
    options.cwd = dir.path;
    options.program = PAGELENS_CHECK_BINARY;
    options.timeoutSeconds = 60;
    options.childSetup = [list, pidFile] {
        if (dup2(list[0], STDIN_FILENO) < 0) _exit(123);
        close(list[0]);
        close(list[1]);
        std::ofstream(pidFile) << getpid();
    };
    std::string out;
    bool sent = false;
    const auto stop = [&] {
        if (sent) return;
        sent = true;
        pid_t pid = 0;
        std::ifstream(pidFile) >> pid;
        if (pid > 0) kill(pid, signal);
        close(list[1]);
    };
    if (stdoutFd >= 0) {
        options.stdoutFd = stdoutFd;
        // Standard output is gone: the first record breaks the pipe.
        close(list[1]);
        sent = true;
    } else {
        options.onOutput = [&](const char* data, size_t size) {
            out.append(data, size);
            if (out.find('\n') != std::string::npos) stop();
        };
    }
    RunResult run = runProcess(args, options);
    close(list[0]);
    if (!sent) close(list[1]);
    run.out = out;
    return run;
}

// Each record goes out as soon as its file is checked: a batch killed while it
// waits for the next name has written every record it finished.
TEST(CheckStop, AKilledBatchKeepsEveryFinishedRecord) {
    POSIX_ONLY("signals");
    TempDir dir;
    dir.write("a.tif", build(soundGray(Order::II, false)));
    const RunResult run = runStopped(dir, {"--files-from=-"}, SIGKILL);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, kOk);
    EXPECT_EQ(run.signal, SIGKILL);
}

// An interrupt, a termination or a broken standard output ends the batch as
// the signal would, but the HTML report is finished first: the files done, the
// totals and the end of the page, in place of its target.
TEST(CheckStop, AStoppedBatchFinishesTheHtmlReport) {
    POSIX_ONLY("signals");
    TempDir dir;
    dir.write("a.tif", build(soundGray(Order::II, false)));
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        std::remove(dir.full("report.html").c_str());
        const std::vector<std::string> args = {"--html=report.html", "--files-from=-"};
        RunResult run;
        if (signal == SIGPIPE) {
            int output[2];
            ASSERT_EQ(pipe(output), 0);
            close(output[0]);
            run = runStopped(dir, args, signal, output[1]);
        } else {
            // The totals of the files finished end the output, as at the end of a batch.
            run = runStopped(dir, args, signal);
            EXPECT_EQ(run.out, kOk + "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
        }
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.signal, signal);
        EXPECT_EQ(run.err, "");
        const std::string page = fileText(dir.full("report.html"));
        EXPECT_EQ(countOf(page, "<section class=\"file\""), 1u);
        EXPECT_NE(page.find("<div class=\"row total\">"), std::string::npos);
        ASSERT_GE(page.size(), 8u);
        EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
    }
}

}  // namespace
