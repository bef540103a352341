// The report stream (standard output, buffered) and the error stream (standard
// error, unbuffered). Bytes go out as they are: no translation of any kind.
//
// pagelens composes every report line straight into the stream's buffer
// (reserveReport, then commitReport), so no line is built in a string of its
// own and a listing of any length needs no more memory than the buffer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Call once at start-up. A standard descriptor that is closed gets /dev/null, so
// no file the tool opens can take its number. A report written to a closed
// standard output counts as failed, so such a run cannot end as a success.
void prepareStreams();

// The most that one reservation may ask for.
inline constexpr size_t kMaxReservation = size_t{64} << 10;

// Room for at least size bytes (size <= kMaxReservation) at the end of the
// report stream's buffer, flushing the buffer first when it has less. The text
// written there joins the stream at commitReport(end), end being one past its
// last byte; nothing else may touch the stream in between.
char* reserveReport(size_t size);
void commitReport(const char* end);

// Appends to the report stream's buffer; the buffer goes out in large writes.
void writeReport(std::string_view text);

// Flushes the report stream first, so a combined capture (2>&1) keeps the order
// in which lines were produced, then writes the text to standard error.
void writeError(std::string_view text);

// Flushes the report stream; false when any write to it has failed so far.
bool finishReport();

// Sends both streams into strings instead of the descriptors (for tests and the
// fuzzer); a null string drops that stream's text. restoreStreams() undoes it.
void captureStreams(std::string* report, std::string* errors);
void restoreStreams();

}  // namespace platform
