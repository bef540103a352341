// Arbitrary bytes through the header check, the IFD walk, every entry and the
// value text, in every mode. The image is copied into a buffer of exactly its
// size so that AddressSanitizer sees any read past its end.
#include <cstring>
#include <memory>

#include "fuzz/targets.h"
#include "platform/report_stream.h"
#include "report/walk.h"
#include "tiff/context.h"
#include "tiff/output_mode.h"

namespace fuzz {

ImageRun inspectPlainImage(const uint8_t* data, size_t size, int mode, uint32_t fileCount) {
    ImageRun run;
    if (size < 8 || size > 0xFFFFFFFFu) return run;
    static const std::string displayName = "fuzz.tif";
    static const std::string filePath = "/fuzz/fuzz.tif";
    platform::captureStreams(&run.report, &run.errors);

    InspectionContext context;
    context.mode = static_cast<OutputMode>(mode);
    context.dumpLimit = dumpLimitFor(context.mode);
    context.fileCount = fileCount;
    context.filePath = &filePath;
    context.displayName = &displayName;

    std::unique_ptr<uint8_t[]> image(new uint8_t[size]);
    std::memcpy(image.get(), data, size);
    run.succeeded = inspectImage(context, image.get(), static_cast<uint32_t>(size)) == StepResult::Ok;
    platform::restoreStreams();
    return run;
}

std::string endingFault(const ImageRun& run) {
    size_t lines = 0;
    for (char c : run.errors) lines += c == '\n';
    if (lines > 1) return "more than one message: " + run.errors;
    if (!run.errors.empty() && run.errors.back() != '\n') return "message without its line end: " + run.errors;
    if (run.succeeded && lines == 1) return "succeeded after a message: " + run.errors;
    if (!run.succeeded && lines == 0) return "failed without a message";
    return {};
}

std::string image(const uint8_t* data, size_t size) {
    if (size < 9) return {};
    return endingFault(inspectPlainImage(data + 1, size - 1, data[0] % 5, (data[0] >> 3) & 1u));
}

}  // namespace fuzz
