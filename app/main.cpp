// Pagelens: shows how a TIFF file is built, entry by entry.
//
// Safety contract: input files are read whole into one buffer and every range is
// checked against its size, in 64-bit arithmetic, before it is read. Bad input
// gets a message and a status, never a read outside the buffer.
#include "app/run.h"
#include "platform/streams.h"
#include "tiff/load.h"

int main(int argc, char** argv) {
    platform::prepareStreams();
    int status = runInspection(argc, argv);
    releaseImage();
    // The process status is the low 8 bits: -1 ends as 255 and -3 as 253.
    return finishRun(status);
}
