#include "platform/streams.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// One buffer for the process: the report stream is a process-wide resource,
// like the descriptor it writes to.
constexpr size_t kReportBufferSize = 1 << 16;
char reportBuffer[kReportBufferSize];
size_t reportUsed = 0;
bool reportFailed = false;
bool reportClosed = false;  // standard output was closed when the tool started

bool capturing = false;
std::string* capturedReport = nullptr;
std::string* capturedErrors = nullptr;

// Writes all of the bytes, retrying after a signal; false on any other error.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void emitReport(const char* data, size_t size) {
    if (capturing) {
        if (capturedReport != nullptr) capturedReport->append(data, size);
        return;
    }
    if (reportClosed && size > 0) reportFailed = true;
    // After one failed write the stream is broken for good; stop trying.
    if (!reportFailed && !writeAll(STDOUT_FILENO, data, size)) reportFailed = true;
}

void flushReport() {
    if (reportUsed == 0) return;
    emitReport(reportBuffer, reportUsed);
    reportUsed = 0;
}

}  // namespace

void prepareStreams() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        if (fd == STDOUT_FILENO) reportClosed = true;
        int placeholder = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (placeholder >= 0 && placeholder != fd) {
            ::dup2(placeholder, fd);
            ::close(placeholder);
        }
    }
}

void writeReport(std::string_view text) {
    if (text.size() > kReportBufferSize - reportUsed) {
        flushReport();
        if (text.size() >= kReportBufferSize) {
            emitReport(text.data(), text.size());
            return;
        }
    }
    std::memcpy(reportBuffer + reportUsed, text.data(), text.size());
    reportUsed += text.size();
}

void writeError(std::string_view text) {
    flushReport();
    if (capturing) {
        if (capturedErrors != nullptr) capturedErrors->append(text);
        return;
    }
    writeAll(STDERR_FILENO, text.data(), text.size());
}

bool finishReport() {
    flushReport();
    return !reportFailed;
}

void captureStreams(std::string* report, std::string* errors) {
    flushReport();
    capturing = true;
    capturedReport = report;
    capturedErrors = errors;
}

void restoreStreams() {
    flushReport();
    capturing = false;
    capturedReport = nullptr;
    capturedErrors = nullptr;
}

}  // namespace platform
