// What the tool meets outside a tidy directory of TIFF files: FIFOs, sockets,
// devices and files whose length lies, a full disk behind standard output, a
// closed standard output or error, a reader that goes away. Whatever it meets,
// the run ends by itself, without a signal it did not ask for, and never with
// status 0 when its report was lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/expected_text.h"
#include "support/run_tool.h"
#include "support/same_bytes.h"

namespace {

// Where the tool's standard output goes.
enum class Stdout { Captured, PipeWithoutReader };

using Outcome = RunResult;

// A run in cwd that has 30 seconds; one still going then has hung.
RunOptions hostileOptions(const std::string& cwd) {
    RunOptions options;
    options.cwd = cwd;
    options.timeoutSeconds = 30;
    return options;
}

// Runs pagelens in cwd and gives it 30 seconds; a run still going then has hung,
// is killed and fails the test. stderrClosed starts it with descriptor 2 closed.
Outcome runHostile(const std::vector<std::string>& args, const std::string& cwd, Stdout where,
                   bool stderrClosed = false) {
    RunOptions options = hostileOptions(cwd);
    switch (where) {
        case Stdout::Captured: break;
        case Stdout::PipeWithoutReader: {
            // Nobody reads: the first write meets a pipe without a reader.
            int pipeFds[2];
            if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
            close(pipeFds[0]);
            options.stdoutFd = pipeFds[1];
            break;
        }
    }
    options.childSetup = [stderrClosed] {
        if (stderrClosed) close(2);
    };
    return runProcess(args, options);
}

const std::string kReportWriteError = writeFailure();

// A small sound file: ImageWidth 800 in one IFD.
Bytes soundTiff() {
    return buildTiff(Order::II, {{{shortsEntry(Order::II, 256, {800})}}});
}

// The special files a pattern can match: none is read, none blocks, each ends the run with one message.
TEST(HostileEnvironment, SpecialFilesEndTheRunCleanly) {
    TempDir dir;
    std::string fifo = dir.full("pipe.tif");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);

    // A socket file: open(2) refuses it.
    std::string socketPath = dir.full("sock.tif");
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);

    // Links to an endless device and to the FIFO: their targets count, not the links.
    std::string zero = dir.full("zero.tif"), fifoLink = dir.full("fifolink.tif");
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    ASSERT_EQ(symlink(fifo.c_str(), fifoLink.c_str()), 0);
    dir.write("sound.tif", soundTiff());

    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string out, err;
    };
    std::vector<Case> cases = {
        {"FIFO, nobody writing", {"pipe.tif"}, fileLines(fifo, 0), sizeOver("pipe.tif", 0)},
        {"link to a FIFO", {"fifolink.tif"}, fileLines(fifoLink, 0), sizeOver("fifolink.tif", 0)},
        {"Unix socket", {"sock.tif"}, fileNameLine(socketPath),
         openError(socketPath)},
        {"device by pattern", {"/dev/nul?"}, fileLines("/dev/null", 0), sizeOver("null", 0)},
        {"link to /dev/zero", {"zero.tif"}, fileLines(zero, 0), sizeOver("zero.tif", 0)},
        // A regular file whose st_size is 0 though it has content.
        {"/proc file", {"/proc/versio?"}, fileLines("/proc/version", 0), sizeOver("version", 0)},
        {"FIFO in short mode", {"/S", "pipe.tif"}, "", sizeOver("pipe.tif", 0)},
        // The first match in the finder's order (fifolink.tif) ends the run before sound.tif.
        {"FIFO first among files", {"/S", "*.tif"}, "", sizeOver("fifolink.tif", 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = runHostile(c.args, dir.path, Stdout::Captured);
        ASSERT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, 255);
    }
    close(listener);
}

// A reader that went away: the default SIGPIPE ends the tool, which is no success either.
TEST(HostileEnvironment, PipeWithoutReaderEndsWithSigpipe) {
    TempDir dir;
    dir.write("good.tif", soundTiff());
    Outcome outcome = runHostile({"good.tif"}, dir.path, Stdout::PipeWithoutReader);
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.signal, SIGPIPE);
    EXPECT_EQ(outcome.err, "");
}

// No error stream: the messages are lost, but the status still tells.
TEST(HostileEnvironment, ClosedErrorStreamKeepsTheStatus) {
    TempDir dir;
    dir.write("bad.tif", tiffHeader(Order::II, 9));
    dir.write("good.tif", soundTiff());
    Outcome failing = runHostile({"bad.tif"}, dir.path, Stdout::Captured, true);
    ASSERT_FALSE(failing.timedOut);
    EXPECT_EQ(failing.status, 255);
    EXPECT_EQ(failing.signal, 0);
    Outcome sound = runHostile({"/S", "good.tif"}, dir.path, Stdout::Captured, true);
    ASSERT_FALSE(sound.timedOut);
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.out,
              shortHeading() + cp932("good.tif,0,800,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"));
}

// A report of several pipefuls: /F lists every value of a 10,000-value LONG entry.
Bytes longReportTiff() {
    std::vector<uint32_t> values(10000);
    std::iota(values.begin(), values.end(), 1u);
    return buildTiff(Order::II, {{{longsEntry(Order::II, 273, values)}}});
}

// Standard output is a pipe whose file description another process made
// non-blocking (the flag is shared with the tool), and the reader is slow: a
// full pipe is no error, and every byte of the report arrives.
TEST(HostileEnvironment, NonBlockingPipeWithASlowReaderGetsEveryByte) {
    TempDir dir;
    dir.write("long.tif", longReportTiff());
    const std::vector<std::string> args = {"/F", "long.tif"};
    Outcome whole = runHostile(args, dir.path, Stdout::Captured);
    ASSERT_EQ(whole.status, 0);
    ASSERT_GT(whole.out.size(), 4u * 65536);

    RunOptions options = hostileOptions(dir.path);
    std::string received;
    options.onOutput = [&](const char* data, size_t size) {
        received.append(data, size);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    // The flag lives on the pipe's file description, which the tool shares.
    options.childSetup = [] {
        if (fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK) != 0) _exit(123);
    };
    Outcome outcome = runProcess(args, options);
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_TRUE(sameBytes(received, whole.out));
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.signal, 0);
}

// A file-size limit stops the report part way: the write fails like that to a
// full disk, and the default action of SIGXFSZ (ending the process) is not taken.
TEST(HostileEnvironment, FileSizeLimitFailsTheWriteWithoutASignal) {
    TempDir dir;
    dir.write("long.tif", longReportTiff());
    const std::vector<std::string> args = {"/F", "long.tif"};
    Outcome whole = runHostile(args, dir.path, Stdout::Captured);
    ASSERT_EQ(whole.status, 0);
    constexpr rlim_t kLimit = 100000;  // inside the second 64 KiB write
    ASSERT_GT(whole.out.size(), kLimit);

    TempDir capture;
    RunOptions options = hostileOptions(dir.path);
    options.stdoutPath = capture.write("out", std::string());
    options.rlimits = {{RLIMIT_FSIZE, kLimit}};
    options.childSetup = [] { signal(SIGXFSZ, SIG_DFL); };  // as a shell leaves it
    Outcome outcome = runProcess(args, options);
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(outcome.err, kReportWriteError);
    EXPECT_TRUE(sameBytes(readWhole(capture.full("out")), whole.out.substr(0, kLimit)));
}

// Learning that a match is no file takes no open: opening a device can act on it
// (a tape rewinds when closed, a watchdog arms), and opening a FIFO lets a
// writer that waits for a reader go on. inotify reports every open of the
// watched nodes, through any name; a descriptor that only names a node (O_PATH)
// runs no open of it and, since Linux 6.5, gives no event either.
TEST(HostileEnvironment, SpecialFilesAreNeverOpened) {
    TempDir dir;
    std::string fifo = dir.full("pipe.tif"), device = dir.full("dev.tif"), link = dir.full("link.tif");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(symlink("pipe.tif", link.c_str()), 0);
    // A node of the null device, so that nothing else opens it while we watch.
    bool haveDevice = mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, fifo.c_str(), IN_OPEN), 0);
    if (haveDevice) {
        ASSERT_GE(inotify_add_watch(watcher, device.c_str(), IN_OPEN), 0);
    }

    struct Case {
        std::vector<std::string> args;
        std::string out, err;
    };
    std::vector<Case> cases = {
        {{"pipe.tif"}, fileLines(fifo, 0), sizeOver("pipe.tif", 0)},
        {{"/S", "p*"}, "", sizeOver("pipe.tif", 0)},
        {{"link.tif"}, fileLines(link, 0), sizeOver("link.tif", 0)},
    };
    if (haveDevice) {
        cases.push_back({{"dev.tif"}, fileLines(device, 0), sizeOver("dev.tif", 0)});
        cases.push_back({{"/S", "*.tif"}, "", sizeOver("dev.tif", 0)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        Outcome outcome = runHostile(c.args, dir.path, Stdout::Captured);
        ASSERT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, 255);
        alignas(inotify_event) char events[4096];
        EXPECT_EQ(read(watcher, events, sizeof events), -1) << "the tool opened a special file";
    }
    close(watcher);
    if (!haveDevice) GTEST_SKIP() << "no device node could be made here; only the FIFO was checked";
}

// A name that the listing shows as a regular file and that is swapped for a
// FIFO just before the open: the type is taken on a descriptor that only names
// the file, and the read goes through that descriptor, so the FIFO is never
// opened, however the swaps fall. A writer blocked in opening the FIFO would be
// let go by any reader; it must still be waiting after every run.
TEST(HostileEnvironment, FifoSwappedInBeforeTheOpenIsNeverOpened) {
    TempDir dir;
    const std::string sound = dir.write("src/sound.tif", soundTiff());
    const std::string fifo = dir.full("src/pipe.tif");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string target = dir.full("a.tif");
    ASSERT_EQ(link(sound.c_str(), target.c_str()), 0);

    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Returns only once a reader has opened the FIFO.
        int fd = open(fifo.c_str(), O_WRONLY);
        _exit(fd >= 0 ? 0 : 1);
    }

    // Puts the FIFO and the sound file under the name in turn, each by one
    // atomic rename, as fast as it can.
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const std::string spare = dir.full("spare");
        for (bool toFifo = true; !stop.load(); toFifo = !toFifo) {
            if (link((toFifo ? fifo : sound).c_str(), spare.c_str()) == 0) rename(spare.c_str(), target.c_str());
        }
    });

    // The listing may catch either file, or none while the name changes hands.
    const std::vector<std::string> allowedErrors = {"", sizeOver("a.tif", 0), notFound("a.tif")};
    // Before descriptors were used, one run in a few dozen opened the FIFO here.
    constexpr int kRuns = 300;
    int fifoRuns = 0;
    for (int run = 0; run < kRuns; ++run) {
        Outcome outcome = runHostile({"/S", "a.tif"}, dir.path, Stdout::Captured);
        ASSERT_FALSE(outcome.timedOut);
        bool allowed = std::find(allowedErrors.begin(), allowedErrors.end(), outcome.err) != allowedErrors.end();
        EXPECT_TRUE(allowed) << "run " << run << ": " << outcome.err;
        if (outcome.err == allowedErrors[1]) ++fifoRuns;
        if (waitpid(writer, nullptr, WNOHANG) != 0) {
            ADD_FAILURE() << "run " << run << " opened the FIFO";
            break;
        }
    }
    stop = true;
    swapper.join();
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    RecordProperty("runsThatMetTheFifo", fifoRuns);
}

// A FIFO or device the user may not read gives the open message, as a refused
// open would, though it is not opened. The tool runs as nobody if we are root.
TEST(HostileEnvironment, UnreadableSpecialFileGivesTheOpenMessage) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    std::string fifo = dir.full("pipe.tif");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(chmod(fifo.c_str(), 0), 0);
    TempDir capture;
    ASSERT_EQ(chmod(capture.path.c_str(), 0777), 0);
    RunOptions options = hostileOptions(dir.path);
    TempDir bin;
    runAsNobody(options, bin, PAGELENS_BINARY);
    options.stdoutPath = capture.write("out", std::string());
    Outcome outcome = runProcess({"pipe.tif"}, options);
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_EQ(readWhole(capture.full("out")), fileNameLine(fifo));
    EXPECT_EQ(outcome.err, openError(fifo));
    EXPECT_EQ(outcome.status, 255);
}

}  // namespace
