// pagelens-check's lists of names (--files-from) and names it cannot even try,
// end to end: a list that cannot be read, names no file can have, and files
// out of the user's reach.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/check_defects.h"
#include "support/run_check.h"

namespace {

using namespace defects;

const std::string kOk = "a.tif: verdict=ok errors=0 warnings=0 infos=0\n";
// The totals line of a batch of that one sound file.
const std::string kOneOk = "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n";

// Standard input that was closed is no list, though the tool gives it
// /dev/null to keep its number taken: an empty list would pass as a success.
TEST(CheckLists, ClosedStandardInputIsAListThatCannotBeRead) {
    POSIX_ONLY("closing a descriptor before exec");
    TempDir dir;
    dir.write("a.tif", build(soundGray(Order::II, false)));
    RunOptions options;
    options.cwd = dir.path;
    options.program = PAGELENS_CHECK_BINARY;
    options.childSetup = [] { close(STDIN_FILENO); };
    const RunResult closed = runProcess({"--files-from=-", "a.tif"}, options);
    EXPECT_EQ(closed.out, kOk + kOneOk);
    EXPECT_EQ(closed.err, "pagelens-check: cannot read the list '-'\n");
    EXPECT_EQ(closed.status, 2);
    // An empty standard input that is open is an empty list.
    const RunResult empty = runCheckTool({"--files-from=-", "a.tif"}, dir.path);
    EXPECT_EQ(empty.out, kOk + kOneOk);
    EXPECT_EQ(empty.err, "");
    EXPECT_EQ(empty.status, 0);
}

// Standard input that another program left non-blocking says "try again"
// until the writer comes: the list is waited for, not taken as ended.
TEST(CheckLists, ANonBlockingStandardInputIsWaitedFor) {
    POSIX_ONLY("pipes and O_NONBLOCK");
    TempDir dir;
    dir.write("a.tif", build(soundGray(Order::II, false)));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    RunOptions options;
    options.cwd = dir.path;
    options.program = PAGELENS_CHECK_BINARY;
    options.childSetup = [ends] {
        if (dup2(ends[0], STDIN_FILENO) < 0 || fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK) != 0) _exit(123);
        close(ends[0]);
        close(ends[1]);
    };
    std::thread writer([ends] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(write(ends[1], "a.tif\n", 6), 6);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(write(ends[1], "a.tif\n", 6), 6);
        close(ends[1]);
    });
    const RunResult run = runProcess({"--files-from=-"}, options);
    writer.join();
    close(ends[0]);
    EXPECT_EQ(run.out, kOk + kOk + "total: 2 files, 2 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// A line with a NUL names no file: the part before the NUL is not checked in
// its place. A name longer than the system takes is reported with its start,
// and the rest of it is skipped; the names after either are checked.
TEST(CheckLists, NamesNoFileCanHaveAreReportedAndSkipped) {
    TempDir dir;
    dir.write("a.tif", build(soundGray(Order::II, false)));
    const std::string longName(5000, 'x');
    const std::string kept(PATH_MAX - 1, 'x');
    struct Case {
        std::string list;
        std::vector<std::string> options;
        std::string out;
    };
    const std::vector<Case> cases = {
        {std::string("a.tif\0junk\na.tif\n", 17), {},
         "a.tif?junk: verdict=unreadable file name holds a NUL byte\n" + kOk},
        {std::string("\0\r\na.tif", 8), {}, "?: verdict=unreadable file name holds a NUL byte\n" + kOk},
        {longName + "\na.tif\n", {}, kept + ": verdict=unreadable file name too long\n" + kOk},
        {longName + std::string("\0a.tif\0", 7), {"-0"}, kept + ": verdict=unreadable file name too long\n" + kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.list.substr(0, 40)));
        dir.write("list", c.list);
        std::vector<std::string> args = c.options;
        args.push_back("--files-from=list");
        const RunResult run = runCheckTool(args, dir.path);
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        EXPECT_EQ(run.err, "");
    }
    dir.write("list", std::string("a.tif\0junk\n", 11));
    const RunResult json = runCheckTool({"--json", "--files-from=list"}, dir.path);
    EXPECT_EQ(json.out.find("{\"file\":\"a.tif\\u0000junk\",\"size\":null,"), 0u) << json.out;
    EXPECT_NE(json.out.find("\"verdict\":\"unreadable\",\"reason\":\"name-with-nul\""), std::string::npos)
        << json.out;
    EXPECT_EQ(json.status, 2);
    dir.write("list", longName + "\n");
    const RunResult tooLong = runCheckTool({"--json", "--files-from=list"}, dir.path);
    EXPECT_NE(tooLong.out.find("\"reason\":\"name-too-long\""), std::string::npos) << tooLong.out.substr(0, 200);
}

// A line with no end, as /dev/zero gives, is read in bounded memory: a list
// of a quarter GiB of NUL bytes, then a name, is one name too long and one
// file checked, in a few MB.
TEST(CheckLists, ALineWithNoEndTakesBoundedMemory) {
    POSIX_ONLY("sparse files and the peak resident size");
    TempDir dir;
    dir.write("a.tif", build(soundGray(Order::II, false)));
    const std::string list = dir.write("list", std::string());
    std::filesystem::resize_file(list, uint64_t{256} << 20);
    {
        std::FILE* end = std::fopen(list.c_str(), "ab");
        ASSERT_NE(end, nullptr);
        std::fputs("\na.tif\n", end);
        std::fclose(end);
    }
    const RunResult run = runCheckTool({"--files-from=list"}, dir.path);
    EXPECT_EQ(run.out, std::string(PATH_MAX - 1, '?') + ": verdict=unreadable file name too long\n" + kOk +
                           "total: 2 files, 1 ok, 0 with warnings, 0 with errors, 1 unreadable\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_LT(run.peakRssKiB, 64u << 10);
}

// A file behind a folder the user may not search cannot be told to exist or
// not: it is out of reach, not missing. The tool runs as nobody if we are root.
TEST(CheckLists, AFolderThatMayNotBeSearchedIsPermissionDenied) {
    POSIX_ONLY("permissions");
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    dir.write("locked/a.tif", build(soundGray(Order::II, false)));
    ASSERT_EQ(chmod(dir.full("locked").c_str(), 0700), 0);
    RunOptions options;
    options.cwd = dir.path;
    TempDir bin;
    runAsNobody(options, bin, PAGELENS_CHECK_BINARY);
    const RunResult run = runProcess({"locked/a.tif", "gone.tif"}, options);
    EXPECT_EQ(run.out, "locked/a.tif: verdict=unreadable permission denied\n"
                       "gone.tif: verdict=unreadable file not found\n"
                       "total: 2 files, 0 ok, 0 with warnings, 0 with errors, 2 unreadable\n");
    EXPECT_EQ(run.status, 2);
    const RunResult json = runProcess({"--json", "locked/a.tif"}, options);
    EXPECT_NE(json.out.find("\"reason\":\"permission-denied\""), std::string::npos) << json.out;
}

}  // namespace
