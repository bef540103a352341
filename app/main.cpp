// Pagelens: shows how a TIFF file is built, entry by entry.
//
// Safety contract: input files are read whole into one buffer and every range is
// checked against its size, in 64-bit arithmetic, before it is read. Bad input
// gets a message and a status, never a read outside the buffer. Memory that
// cannot be had, at any point of the run, gets the out-of-memory message after
// the report written so far, and status -1.
//
// Where to start reading: app/run.cpp loads each matching file (platform/load_file) and
// reports it (report/walk), which checks its header and reads each IFD and entry
// through tiff/, and writes them through the steps of the mode.
#include <cstdlib>
#include <new>

#include "app/run.h"
#include "platform/report_stream.h"
#include "platform/text_encoding.h"
#include "platform/cp932_text.h"
#include "report/messages.h"

namespace {

// What main returns; POSIX keeps its low 8 bits, so -1 ends as 255 and -3 as 253.
int processStatus(ExitStatus status) {
    return static_cast<int>(status);
}

int stopForMemory() {
    // The report stream's buffer is static: what was written so far goes out
    // whole before the message.
    reportOutOfMemory();
    return processStatus(finishRun(ExitStatus::RunFailed));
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
    // The texts follow the terminal's encoding: UTF-8 in a UTF-8 locale, code
    // page 932 everywhere else. Chosen once, before anything is written.
    texts::useTextEncoding(platform::textEncoding());
    ExitStatus status = ExitStatus::Succeeded;
    try {
        status = runInspection(argc, argv);
    } catch (const std::bad_alloc&) {
        // What is thrown without the handler (an array length new cannot take).
        return stopForMemory();
    }
    return processStatus(finishRun(status));
}
