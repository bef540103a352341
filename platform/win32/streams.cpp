// The streams on Win32: WriteFile on the standard handles, so the bytes reach a
// file, a pipe or the console exactly as on POSIX (no "\r\n" for "\n"). The
// run-time's own descriptors are put in binary mode too, for anything that
// writes through them.
#include "platform/streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// One buffer for the process: the report stream is a process-wide resource,
// like the handle it writes to.
constexpr size_t kReportBufferSize = 1 << 16;
char reportBuffer[kReportBufferSize];
size_t reportUsed = 0;
bool reportFailed = false;

bool capturing = false;
std::string* capturedReport = nullptr;
std::string* capturedErrors = nullptr;

bool usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// Writes all of the bytes; false when the handle is missing or a write fails
// (a full disk, a closed pipe). Nothing to write never fails.
bool writeAll(DWORD which, const char* data, size_t size) {
    if (size == 0) return true;
    HANDLE handle = GetStdHandle(which);
    if (!usable(handle)) return false;
    constexpr size_t kChunk = size_t{1} << 30;
    while (size > 0) {
        DWORD want = static_cast<DWORD>(size < kChunk ? size : kChunk);
        DWORD written = 0;
        if (!WriteFile(handle, data, want, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

void emitReport(const char* data, size_t size) {
    if (capturing) {
        if (capturedReport != nullptr) capturedReport->append(data, size);
        return;
    }
    // After one failed write the stream is broken for good; stop trying.
    if (!reportFailed && !writeAll(STD_OUTPUT_HANDLE, data, size)) reportFailed = true;
}

void flushReport() {
    if (reportUsed == 0) return;
    emitReport(reportBuffer, reportUsed);
    reportUsed = 0;
}

}  // namespace

void prepareStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Without a standard output handle a report cannot be written: writeAll
    // fails on the first bytes, so such a run cannot end as a success.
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
    writeAll(STD_ERROR_HANDLE, text.data(), text.size());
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
