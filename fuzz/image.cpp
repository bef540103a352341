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

void inspectPlainImage(const uint8_t* data, size_t size, int mode, uint32_t fileCount) {
    if (size < 8 || size > 0xFFFFFFFFu) return;
    static const std::string displayName = "fuzz.tif";
    static const std::string filePath = "/fuzz/fuzz.tif";
    platform::captureStreams(nullptr, nullptr);

    InspectionContext context;
    context.mode = static_cast<OutputMode>(mode);
    context.dumpLimit = dumpLimitFor(context.mode);
    context.fileCount = fileCount;
    context.filePath = &filePath;
    context.displayName = &displayName;

    std::unique_ptr<uint8_t[]> image(new uint8_t[size]);
    std::memcpy(image.get(), data, size);
    static_cast<void>(inspectImage(context, image.get(), static_cast<uint32_t>(size)));
    platform::restoreStreams();
}

std::string image(const uint8_t* data, size_t size) {
    if (size < 1) return {};
    inspectPlainImage(data + 1, size - 1, data[0] % 5, (data[0] >> 3) & 1u);
    return {};
}

}  // namespace fuzz
