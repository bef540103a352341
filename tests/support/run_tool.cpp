#include "support/run_tool.h"

#include <iconv.h>

#include <stdexcept>

// POSIX: fork and exec. Windows builds take run_tool_win32.cpp instead.
#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

enum class ErrTo { OwnFile, Stdout };

RunResult run(const std::vector<std::string>& args, const std::string& cwd, const std::string& stdoutPath,
              ErrTo errTo) {
    TempDir capture;
    std::string outPath = stdoutPath.empty() ? capture.full("out") : stdoutPath;
    std::string errPath = capture.full("err");
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(120);
        int flags = stdoutPath.empty() ? (O_WRONLY | O_CREAT | O_TRUNC) : O_WRONLY;
        int out = open(outPath.c_str(), flags, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(121);
        dup2(out, 1);
        dup2(errTo == ErrTo::Stdout ? out : err, 2);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(PAGELENS_BINARY));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(PAGELENS_BINARY, argv.data());
        _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stdoutPath.empty()) result.out = readWhole(outPath);
    result.err = readWhole(errPath);
    return result;
}

}  // namespace

RunResult runTool(const std::vector<std::string>& args, const std::string& cwd) {
    return run(args, cwd, "", ErrTo::OwnFile);
}

RunResult runToolCombined(const std::vector<std::string>& args, const std::string& cwd) {
    return run(args, cwd, "", ErrTo::Stdout);
}

RunResult runToolWithStdout(const std::vector<std::string>& args, const std::string& cwd,
                            const std::string& stdoutPath) {
    return run(args, cwd, stdoutPath, ErrTo::OwnFile);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pagelens-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // realpath, so that expected full paths match what the tool resolves.
    path = std::filesystem::canonical(pattern).string();
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempDir::write(const std::string& name, const Bytes& bytes) const {
    return write(name, toString(bytes));
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = std::filesystem::path(path) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

std::string TempDir::mkdir(const std::string& name) const {
    std::filesystem::create_directories(std::filesystem::path(path) / name);
    return full(name);
}

std::string TempDir::full(const std::string& name) const { return path + "/" + name; }
#endif  // !_WIN32

std::string cp932(const std::string& utf8) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 in iconv");
    std::string input = utf8;
    std::string output(input.size() * 2 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    size_t inLeft = input.size(), outLeft = output.size();
    size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1)) throw std::runtime_error("not encodable in CP932: " + utf8);
    output.resize(output.size() - outLeft);
    return output;
}
