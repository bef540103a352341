// Pagelens: shows how a TIFF file is built, entry by entry.
//
// Safety contract: input files are read whole into one buffer and every range is
// checked against its size, in 64-bit arithmetic, before it is read. Bad input
// gets a message and a status, never a read outside the buffer.
//
// Where to start reading: app/run.cpp loads each matching file (tiff/load) and
// reports it (report/walk), which reads each IFD and entry through tiff/ and
// writes it through the steps of the mode.
#include "app/run.h"
#include "platform/report_stream.h"

int main(int argc, char** argv) {
    platform::prepareStreams();
    int status = runInspection(argc, argv);
    // The process status is the low 8 bits: -1 ends as 255 and -3 as 253.
    return finishRun(status);
}
