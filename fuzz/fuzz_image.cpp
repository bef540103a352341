// libFuzzer harness: arbitrary bytes through the header check, the IFD walk,
// every entry and the value text, in every mode.
//
// Input layout: byte 0 chooses the mode (low bits) and whether this is the
// first file of the run (the /S heading); the rest is the file image. The image
// is copied into a buffer of exactly its size so that AddressSanitizer sees any
// read past its end.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/report_stream.h"
#include "report/walk.h"
#include "tiff/context.h"
#include "tiff/output_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + 8 || size - 1 > 0xFFFFFFFFu) return 0;
    static const std::string displayName = "fuzz.tif";
    static const std::string filePath = "/fuzz/fuzz.tif";
    platform::captureStreams(nullptr, nullptr);

    OutputMode mode = static_cast<OutputMode>(data[0] % 5);
    InspectionContext context;
    context.mode = mode;
    context.dumpLimit = dumpLimitFor(mode);
    context.fileCount = (data[0] >> 3) & 1;
    context.filePath = &filePath;
    context.displayName = &displayName;

    size_t imageSize = size - 1;
    std::unique_ptr<uint8_t[]> image(new uint8_t[imageSize]);
    std::memcpy(image.get(), data + 1, imageSize);
    inspectImage(context, image.get(), static_cast<uint32_t>(imageSize));
    return 0;
}
