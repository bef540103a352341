// runProcess and TempDir on Windows: the real
// pagelens.exe started by CreateProcessA with its standard handles on files.
// Every path goes through the ANSI functions, byte for byte, as the tool's own do.
#ifdef _WIN32
#include "support/run_tool_win32.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace {

bool isSeparator(char byte) { return byte == '\\' || byte == '/'; }

std::string fullPathOf(const std::string& path) {
    DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) throw std::runtime_error("GetFullPathNameA failed: " + path);
    std::string full(needed, '\0');
    DWORD length = GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
    full.resize(length);
    return full;
}

// The directories on the way to the last separator of path, each made where missing.
void createParents(const std::string& path, size_t from) {
    for (size_t i = from; i < path.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (isSeparator(path[i])) {
            CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
        }
    }
}

void removeTree(const std::string& directory) {
    WIN32_FIND_DATAA data;
    HANDLE handle = FindFirstFileA((directory + "\\*").c_str(), &data);
    if (handle != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            if (name == "." || name == "..") continue;
            std::string child = directory + "\\" + name;
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                removeTree(child);
            } else {
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(handle, &data));
        FindClose(handle);
    }
    RemoveDirectoryA(directory.c_str());
}

// Quotes one argument so that the child's run-time splits the command line back
// into exactly this argument: backslashes are literal unless they precede a quote.
std::string quoteArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char byte : arg) {
        if (byte == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(byte == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += byte;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

// The test's environment without its locale variables, then the run's own, as
// an environment block: for runs whose locale is empty ("not set"). Other runs
// inherit the test's environment, whose locale tools/windows.sh has set.
std::string environmentBlockWithout(const RunOptions& options) {
    std::string block;
    LPCH strings = GetEnvironmentStringsA();
    for (LPCH variable = strings; *variable != '\0'; variable += strlen(variable) + 1) {
        std::string_view name(variable);
        if (name.starts_with("LC_") || name.starts_with("LANG=") || name.starts_with("LANGUAGE=")) continue;
        block.append(variable, name.size() + 1);
    }
    FreeEnvironmentStringsA(strings);
    for (const std::string& variable : options.environment) block.append(variable.c_str(), variable.size() + 1);
    if (block.empty()) block += '\0';  // an empty block is two NULs
    block += '\0';
    return block;
}

HANDLE openInheritable(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

RunResult run(const std::vector<std::string>& args, const RunOptions& options, unsigned long* exitCode) {
    if (options.stdoutFd >= 0 || options.onOutput || !options.rlimits.empty() || options.childSetup ||
        options.stdinPath != "/dev/null") {
        throw std::runtime_error("a run option that only POSIX builds have");
    }
    const std::string& cwd = options.cwd;
    const std::string& stdoutPath = options.stdoutPath;
    TempDir capture;
    std::string outPath = capture.full("out"), errPath = capture.full("err");
    HANDLE out;
    if (stdoutPath.empty()) {
        out = openInheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    } else if (stdoutPath == kNoStdout) {
        out = nullptr;  // the child starts without a standard output handle
    } else if (stdoutPath == "/dev/full") {
        // No device refuses writes here; a handle opened for reading only does.
        capture.write("full", std::string());
        out = openInheritable(capture.full("full"), GENERIC_READ, OPEN_EXISTING);
    } else {
        out = openInheritable(stdoutPath, GENERIC_WRITE, OPEN_ALWAYS);
    }
    HANDLE err = openInheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE in = openInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open the capture files");
    }

    std::string binary = fullPathOf(options.program.empty() ? PAGELENS_BINARY : options.program);
    std::string commandLine = quoteArgument(binary);
    for (const std::string& arg : args) {
        commandLine += ' ';
        commandLine += quoteArgument(arg);
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = options.combined ? out : err;
    PROCESS_INFORMATION process = {};
    std::string environment = options.locale.empty() ? environmentBlockWithout(options) : std::string();
    BOOL started = CreateProcessA(binary.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                  environment.empty() ? nullptr : environment.data(), cwd.c_str(), &startup,
                                  &process);
    CloseHandle(in);
    if (out != nullptr) CloseHandle(out);
    CloseHandle(err);
    if (!started) throw std::runtime_error("CreateProcessA failed for " + binary);
    RunResult result;
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(options.timeoutSeconds) * 1000) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 0xDEAD);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        result.timedOut = true;
        std::string command = "pagelens";
        for (const std::string& arg : args) command += " '" + arg + "'";
        ADD_FAILURE() << "timed out after " << options.timeoutSeconds << " s and killed: " << command << " (in "
                      << cwd << ")";
        return result;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != nullptr) *exitCode = code;

    // -1 and -3 end as 0xFFFFFFFF and 0xFFFFFFFD; their low 8 bits compare like
    // POSIX statuses. An exception code (0xC0000005 and the like) is a crash.
    result.status = (code & 0xF0000000u) == 0xC0000000u ? -1 : static_cast<int>(code & 0xFF);
    if (stdoutPath.empty()) result.out = readWhole(outPath);
    result.err = readWhole(errPath);
    return result;
}

}  // namespace

// Through the ANSI functions, as every path here.
std::string readWhole(const std::string& path) {
    std::string text;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return text;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(handle);
    return text;
}

RunResult runProcess(const std::vector<std::string>& args, const RunOptions& options) {
    return run(args, options, nullptr);
}

// Windows has no user to become: the program runs as it is (the tests that
// need another user are POSIX only).
void runAsNobody(RunOptions& options, const TempDir&, const std::string& program) { options.program = program; }

RunResult runToolWithExitCode(const std::vector<std::string>& args, const std::string& cwd,
                              unsigned long& exitCode) {
    RunOptions options;
    options.cwd = cwd;
    return run(args, options, &exitCode);
}

TempDir::TempDir() {
    char base[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof base, base);
    if (length == 0 || length > MAX_PATH) throw std::runtime_error("GetTempPathA failed");
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string candidate = std::string(base) + "pagelens-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(++counter);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            // The long, absolute form, so that expected full paths match what the tool resolves.
            char longName[MAX_PATH + 1];
            DWORD longLength = GetLongPathNameA(candidate.c_str(), longName, sizeof longName);
            path = fullPathOf(longLength > 0 && longLength <= MAX_PATH ? std::string(longName) : candidate);
            while (path.size() > 3 && isSeparator(path.back())) path.pop_back();
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() { removeTree(path); }

std::string TempDir::full(const std::string& name) const {
    std::string joined = path + "\\" + name;
    for (size_t i = path.size(); i < joined.size(); ++i) {
        if (joined[i] == '/') joined[i] = '\\';  // "/" is never a trail byte in code page 932
    }
    return joined;
}

std::string TempDir::write(const std::string& name, const Bytes& bytes) const {
    return write(name, toString(bytes));
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::string file = full(name);
    createParents(file, path.size() + 1);
    HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + file);
    DWORD written = 0;
    BOOL ok = bytes.empty() || WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
    if (!ok || written != bytes.size()) throw std::runtime_error("cannot write " + file);
    return file;
}

std::string TempDir::mkdir(const std::string& name) const {
    std::string directory = full(name);
    createParents(directory + "\\", path.size() + 1);
    return directory;
}

#endif  // _WIN32
