// pagelens-check: checks the structure of TIFF and BigTIFF files and accounts
// for every byte of them.
//
// Safety contract: every range read from a file is tested in 64-bit arithmetic
// before it is read (tiff/byte_view.h); a file is never mapped, so one cut short
// while it is read gives a read error, not a signal; cost and memory grow with
// the structures of a file, not with its image data.
//
// Where to start reading: check/run.cpp checks each file (check/check_file.cpp,
// tiff/structure_walk.cpp) and writes it (check/text_output.cpp, check/json_output.cpp,
// and with --html check/html_output.cpp).
#include "check/run.h"
#include "platform/image_memory.h"
#include "platform/report_stream.h"

int main(int argc, char** argv) {
    platform::prepareStreams();
    platform::prepareHeap();
    return static_cast<int>(runCheck(argc, argv));
}
