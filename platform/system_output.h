// What the report and error streams need of the system: writing bytes to
// standard output and standard error, as they are.
#pragma once

#include <cstddef>

namespace platform {

// Puts the standard streams in shape for byte-exact output; false when there is
// no standard output to write the report to.
bool prepareStandardStreams();

// True when standard input was closed before prepareStandardStreams gave it a
// placeholder: nothing can be read from it.
bool standardInputClosed();

// Whether standard output or standard error is a terminal (on Windows, a console).
bool standardOutputIsTerminal();
bool standardErrorIsTerminal();

// The width of the terminal on standard error, in columns; 80 when it cannot be told.
size_t standardErrorColumns();

// Write all of the bytes; false when a write fails. Nothing to write never fails.
bool writeStandardOutput(const char* data, size_t size);
bool writeStandardError(const char* data, size_t size);

}  // namespace platform
