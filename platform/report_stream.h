// The report stream (standard output, buffered) and the error stream (standard
// error, unbuffered). Bytes go out as they are: no translation of any kind.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Call once at start-up. A standard descriptor that is closed gets /dev/null, so
// no file the tool opens can take its number. A report written to a closed
// standard output counts as failed, so such a run cannot end as a success.
void prepareStreams();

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
