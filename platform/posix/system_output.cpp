#include "platform/system_output.h"

#include <cerrno>
#include <initializer_list>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/stop_signals.h"

namespace platform {
namespace {

bool inputClosed = false;  // standard input was closed when the tool started

// Waits until fd takes more bytes. A stream that is non-blocking (the flag lives
// on the file description, which another process may share and have set) says
// "try again" when it is full; that is no error. False when poll itself fails.
bool awaitWritable(int fd) {
    pollfd stream = {fd, POLLOUT, 0};
    while (::poll(&stream, 1, -1) < 0) {
        if (errno != EINTR) return false;
    }
    // An error or hang-up shows in the next write, which fails for good.
    return (stream.revents & POLLNVAL) == 0;
}

// Writes all of the bytes, retrying after a signal and waiting out a full
// non-blocking stream; false on any other error.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal that asks to stop ends the wait for a reader that may never come.
            if (errno == EINTR && stopSignal() == 0) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && awaitWritable(fd)) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool prepareStandardStreams() {
    // A file-size limit then fails the write (EFBIG), which is reported like a
    // full disk, instead of ending the process part way through the report.
    ::signal(SIGXFSZ, SIG_IGN);
    // A closed standard descriptor gets /dev/null, so that no file the tool
    // opens can take its number and receive the report.
    bool haveOutput = true;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        if (fd == STDOUT_FILENO) haveOutput = false;
        if (fd == STDIN_FILENO) inputClosed = true;
        int placeholder = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (placeholder >= 0 && placeholder != fd) {
            ::dup2(placeholder, fd);
            ::close(placeholder);
        }
    }
    return haveOutput;
}

bool standardInputClosed() {
    return inputClosed;
}

bool standardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

size_t standardErrorColumns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

bool writeStandardOutput(const char* data, size_t size) {
    return writeAll(STDOUT_FILENO, data, size);
}

bool writeStandardError(const char* data, size_t size) {
    return writeAll(STDERR_FILENO, data, size);
}

}  // namespace platform
