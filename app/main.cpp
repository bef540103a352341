// Pagelens: shows how a TIFF file is built, entry by entry.
//
// Safety contract: input files are read whole into one buffer and every range is
// checked against its size, in 64-bit arithmetic, before it is read. Bad input
// gets a message and a status, never a read outside the buffer. Memory that
// cannot be had, at any point of the run, gets the out-of-memory message after
// the report written so far, and status -1.
//
// Where to start reading: app/run.cpp loads each matching file (tiff/load) and
// reports it (report/walk), which reads each IFD and entry through tiff/ and
// writes it through the steps of the mode.
#include <cstdlib>
#include <new>

#include "app/run.h"
#include "platform/report_stream.h"
#include "report/messages.h"

namespace {

int stopForMemory() {
    // The report stream's buffer is static: what was written so far goes out
    // whole before the message.
    reportOutOfMemory();
    return finishRun(kRunFailed);
}

// Called by operator new when no memory is left. It ends the run there rather
// than throw: with memory this short, even the exception object may not be had,
// and the run would end in std::terminate.
[[noreturn]] void endRunWithoutMemory() {
    std::_Exit(stopForMemory() & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
    std::set_new_handler(endRunWithoutMemory);
    platform::prepareStreams();
    int status = kRunSucceeded;
    try {
        status = runInspection(argc, argv);
    } catch (const std::bad_alloc&) {
        // What is thrown without the handler (an array length new cannot take).
        return stopForMemory();
    }
    // The process status is the low 8 bits: -1 ends as 255 and -3 as 253.
    return finishRun(status);
}
