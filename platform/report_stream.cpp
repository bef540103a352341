#include "platform/report_stream.h"

#include <cstring>

#include "platform/checks.h"
#include "platform/system_output.h"

namespace platform {
namespace {

// One buffer for the process: the report stream is a process-wide resource,
// like the standard output it writes to.
constexpr size_t kReportBufferSize = size_t{256} << 10;
static_assert(kReportBufferSize >= kMaxReservation);
char reportBuffer[kReportBufferSize];
size_t reportUsed = 0;
bool reportFailed = false;
bool reportClosed = false;  // standard output was closed when the tool started
[[maybe_unused]] size_t reserved = 0;  // room of the open reservation, for the checked build

bool capturing = false;
std::string* capturedReport = nullptr;
std::string* capturedErrors = nullptr;

void emitReport(const char* data, size_t size) {
    if (capturing) {
        if (capturedReport != nullptr) capturedReport->append(data, size);
        return;
    }
    if (reportClosed && size > 0) reportFailed = true;
    // After one failed write the stream is broken for good; stop trying.
    if (!reportFailed && !writeStandardOutput(data, size)) reportFailed = true;
}

void flushReport() {
    if (reportUsed == 0) return;
    emitReport(reportBuffer, reportUsed);
    reportUsed = 0;
}

}  // namespace

void prepareStreams() {
    if (!prepareStandardStreams()) reportClosed = true;
}

char* reserveReport(size_t size) {
    PAGELENS_CHECK(size <= kMaxReservation);
    if (size > kReportBufferSize - reportUsed) flushReport();
#ifdef PAGELENS_CHECKED
    reserved = size;
#endif
    return reportBuffer + reportUsed;
}

void commitReport(const char* end) {
    // A line that ran past the room its writer reserved has overwritten whatever
    // lay there, or the end of the buffer.
    PAGELENS_CHECK(end >= reportBuffer + reportUsed && end <= reportBuffer + reportUsed + reserved);
    reportUsed = static_cast<size_t>(end - reportBuffer);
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
    writeStandardError(text.data(), text.size());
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
