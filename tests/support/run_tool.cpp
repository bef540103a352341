/*
 * Starts a program in a forked child, captures what it writes and reports how it ended. The parent
 * prepares the capture directory, environment and pipe before the fork; a step that fails in the
 * child before the program runs comes back as an exit status from 120 to 123. One deadline covers
 * both draining the pipe and waiting for the exit. The temporary directories that hold captures
 * and test files are made and removed here too.
 */
#include "support/run_tool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <stdexcept>
#include <string_view>

// POSIX: fork and exec, the only place the tests start a process. Windows
// builds take run_tool_win32.cpp instead.
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Text for the timeout message; the quotes just show where each argument ends, and nothing inside
// them is escaped.
std::string commandText(const std::vector<std::string>& args, const std::string& cwd) {
    std::string text = "pagelens";
    for (const std::string& arg : args) text += " '" + arg + "'";
    return text + " (in " + cwd + ")";
}

// The locale's variables, which the test's own environment must not pass on.
bool isLocaleVariable(std::string_view variable) {
    // The "=" keeps the match to the whole name: "LANG=C" is dropped, while a variable such as
    // "LANGX=1" passes.
    return variable.starts_with("LC_") || variable.starts_with("LANG=") || variable.starts_with("LANGUAGE=");
}

// The test's environment without its locale: LC_ALL set to locale unless it
// is empty, then the run's own variables, as the child gets it.
std::vector<std::string> environmentWith(const RunOptions& options) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!isLocaleVariable(*variable)) variables.emplace_back(*variable);
    }
    if (!options.locale.empty()) variables.push_back("LC_ALL=" + options.locale);
    variables.insert(variables.end(), options.environment.begin(), options.environment.end());
    return variables;
}

// In the child: standard streams as asked, limits, the caller's setup, then exec.
[[noreturn]] void startChild(const std::vector<std::string>& args, const RunOptions& options,
                             const std::string& outPath, const std::string& errPath, int pipeWrite,
                             const std::vector<std::string>& environment) {
    // Comes before the opens, so relative stdin, stdout and program paths are taken from the run's
    // cwd. _exit skips the exit handlers and stdio buffers that the child copied from the test
    // process.
    if (chdir(options.cwd.c_str()) != 0) _exit(120);
    int out = options.stdoutFd;
    if (pipeWrite >= 0) {
        out = pipeWrite;
    } else if (out < 0) {
        // A path the caller names must already exist and is not truncated; the capture file is
        // created here.
        int flags = options.stdoutPath.empty() ? (O_WRONLY | O_CREAT | O_TRUNC) : O_WRONLY;
        out = open(outPath.c_str(), flags, 0644);
    }
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open(options.stdinPath.c_str(), O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(121);
    dup2(in, 0);
    dup2(out, 1);
    // Sharing one open file means sharing its offset, so combined output lands in the order
    // written instead of overwriting itself.
    dup2(options.combined ? out : err, 2);
    for (int fd : {in, out, err}) {
        // A descriptor that is already 0, 1 or 2 is one of the standard streams and has to stay
        // open for the program.
        if (fd > 2) close(fd);
    }
    // The run-time's own setting for a pipe without a reader, whatever the test program has.
    signal(SIGPIPE, SIG_DFL);
    for (const auto& [resource, limit] : options.rlimits) {
        // Soft and hard limit are equal, so an unprivileged program cannot raise its own. They are
        // set before childSetup, which may give up root.
        struct rlimit rl = {static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (setrlimit(resource, &rl) != 0) _exit(123);
    }
    if (options.childSetup) options.childSetup();
    const char* program = options.program.empty() ? PAGELENS_BINARY : options.program.c_str();
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // These pointers borrow from the strings in environment, which stay alive until exec replaces
    // the process.
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    execve(program, argv.data(), envp.data());
    // Reached only when execve fails, since on success it does not return.
    _exit(122);
}

}  // namespace

RunResult runProcess(const std::vector<std::string>& args, const RunOptions& options) {
    // Removed with its files when this function returns, so the captures must be read into result
    // before that.
    TempDir capture;
    std::string outPath = options.stdoutPath.empty() ? capture.full("out") : options.stdoutPath;
    std::string errPath = capture.full("err");
    const std::vector<std::string> environment = environmentWith(options);
    // Both ends stay -1 without onOutput, and the checks below then skip the pipe steps.
    int pipeFds[2] = {-1, -1};
    if (options.onOutput && pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // If the child kept a read end, the pipe would still have a reader after the parent closed
        // its own, and the program would get no SIGPIPE.
        if (pipeFds[0] >= 0) close(pipeFds[0]);
        startChild(args, options, outPath, errPath, pipeFds[1], environment);
    }
    if (options.stdoutFd >= 0) close(options.stdoutFd);
    // The parent's write end must go before the read loop; while it is open, read never reports
    // end of file.
    if (pipeFds[1] >= 0) close(pipeFds[1]);

    RunResult result;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    auto timeLeftMs = [&] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Clamped to 0 because poll takes a negative timeout as "wait forever".
        return left.count() < 0 ? 0 : static_cast<int>(left.count());
    };
    // Read the pipe until the child closes it, or until time runs out.
    if (pipeFds[0] >= 0) {
        std::vector<char> buffer(1 << 20);
        for (;;) {
            struct pollfd ready = {pipeFds[0], POLLIN, 0};
            int polled = poll(&ready, 1, timeLeftMs());
            if (polled < 0 && errno == EINTR) continue;
            if (polled == 0) {
                result.timedOut = true;
                break;
            }
            ssize_t got = read(pipeFds[0], buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) continue;
            // Zero bytes means every write end is closed. The process may still be running then,
            // so its exit is awaited separately below.
            if (got <= 0) break;
            options.onOutput(buffer.data(), static_cast<size_t>(got));
        }
        close(pipeFds[0]);
    }
    int status = 0;
    struct rusage usage {};
    std::chrono::microseconds pause(100);
    // wait4 with WNOHANG returns 0 while the child runs; once it has ended, the call reaps it and
    // fills status and usage. After a timeout in the pipe loop this is skipped and the kill
    // follows directly.
    while (!result.timedOut && wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (timeLeftMs() == 0) {
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(pause);
        // Short runs are noticed quickly and long ones polled less often: the pause doubles from
        // 100 µs to 6.4 ms, the first value not below 5 ms.
        if (pause < std::chrono::milliseconds(5)) pause *= 2;
    }
    if (result.timedOut) {
        kill(pid, SIGKILL);
        // Blocks until the killed child is reaped, so no zombie is left. The result then keeps its
        // default status of -1 and empty out and err.
        wait4(pid, &status, 0, &usage);
        ADD_FAILURE() << "timed out after " << options.timeoutSeconds << " s and killed: " << commandText(args, options.cwd);
        return result;
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.peakRssKiB = static_cast<uint64_t>(usage.ru_maxrss);
    // Output goes to the capture file only when no path, descriptor or callback was given;
    // otherwise there is nothing here to read.
    if (options.stdoutPath.empty() && options.stdoutFd < 0 && !options.onOutput) result.out = readWhole(outPath);
    result.err = readWhole(errPath);
    return result;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pagelens-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // realpath, so that expected full paths match what the tool resolves.
    path = std::filesystem::canonical(pattern).string();
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempDir::write(const std::string& name, const Bytes& bytes) const {
    return write(name, toString(bytes));
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = std::filesystem::path(path) / name;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the data is flushed before
    // the path is returned.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

std::string TempDir::mkdir(const std::string& name) const {
    std::filesystem::create_directories(std::filesystem::path(path) / name);
    return full(name);
}

std::string TempDir::full(const std::string& name) const { return path + "/" + name; }

// bin must outlive the run, because options.program points at the copy inside it.
void runAsNobody(RunOptions& options, const TempDir& bin, const std::string& program) {
    const std::string copy = bin.full(std::filesystem::path(program).filename().string());
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    if (chmod(bin.path.c_str(), 0755) != 0 || chmod(copy.c_str(), 0755) != 0) {
        throw std::runtime_error("cannot open " + copy + " to all");
    }
    options.program = copy;
    options.childSetup = [] {
        // The group goes first: after setuid the process is no longer root and setgid would be
        // refused. Without root at the start, the child keeps its user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(123);
    };
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Copies the stream's buffer unformatted, so whitespace and NUL bytes survive.
    text << in.rdbuf();
    return text.str();
}
#endif  // !_WIN32

RunResult runUnderAddressLimit(const std::vector<std::string>& args, const std::string& cwd, uint64_t limit) {
    RunOptions options;
    options.cwd = cwd;
    // The limit is applied in the child, so the test process keeps its own address space.
    options.rlimits = {{RLIMIT_AS, limit}};
    return runProcess(args, options);
}

std::string describeArgs(const std::vector<std::string>& args) {
    std::string text = "args:";
    for (const std::string& arg : args) text += " \"" + arg.substr(0, 40) + "\"";
    return text;
}

