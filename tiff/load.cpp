#include "tiff/load.h"

#include "platform/file.h"
#include "platform/image_memory.h"
#include "platform/streams.h"
#include "report/summary.h"
#include "report/text_format.h"
#include "report/texts.h"
#include "tiff/walk.h"

namespace {

// The run's one image buffer. It outlives each file's walk, is replaced by the
// next load and released by the entry point, so it lives here rather than in
// the context, which only refers to it.
uint8_t* imageBuffer = nullptr;
uint64_t imageBufferSize = 0;

constexpr uint64_t kLargestImage = 0xFFFFFFFFu;
constexpr uint32_t kTiffVersion = 42;

const char* nameOf(const std::string* text) {
    return text == nullptr ? "" : text->c_str();
}

}  // namespace

void reportFormatError(const InspectionContext& context) {
    platform::writeError(formatText(texts::kFormatError.bytes.data(), nameOf(context.displayName)));
}

int fileExists(const std::string* path) {
    if (path == nullptr) return 0;
    return platform::pathExists(*path) ? 1 : 0;
}

int allocateImage(uint32_t size) {
    releaseImage();
    imageBuffer = platform::allocateImageMemory(size);
    if (imageBuffer == nullptr) {
        platform::writeError(texts::kOutOfMemory.bytes);
        return 0;
    }
    imageBufferSize = size;
    return 1;
}

void releaseImage() {
    platform::releaseImageMemory(imageBuffer, imageBufferSize);
    imageBuffer = nullptr;
    imageBufferSize = 0;
}

int acceptImage(InspectionContext& context, const uint8_t* bytes, uint32_t size) {
    ByteOrder order = ByteOrder::Unknown;
    if (bytes[0] == 0x49 && bytes[1] == 0x49) order = ByteOrder::LittleEndian;
    if (bytes[0] == 0x4D && bytes[1] == 0x4D) order = ByteOrder::BigEndian;
    if (order == ByteOrder::Unknown) {
        reportFormatError(context);
        return 0;
    }
    // The readers need a loaded context, so the header is read from the bytes here.
    uint32_t version = bytes[2] | (uint32_t{bytes[3]} << 8);
    uint32_t firstIfd = bytes[4] | (uint32_t{bytes[5]} << 8) | (uint32_t{bytes[6]} << 16) | (uint32_t{bytes[7]} << 24);
    if (order == ByteOrder::BigEndian) {
        version = ((version & 0xFF) << 8) | (version >> 8);
        firstIfd = swapBytes32(firstIfd);
    }
    if (version != kTiffVersion || firstIfd < 8) {
        reportFormatError(context);
        return 0;
    }
    context.image = bytes;
    context.imageSize = size;
    context.byteOrder = order;
    return 1;
}

int loadTiffFile(InspectionContext& context) {
    if (context.filePath == nullptr) return 0;
    // The previous file's image is about to be released: forget it now.
    context.image = nullptr;
    context.imageSize = 0;
    context.byteOrder = ByteOrder::Unknown;
    const char* path = nameOf(context.filePath);
    // The open comes first, as it prints nothing: a file that opens exists, so
    // the existence test is needed only to tell a vanished file from one that
    // cannot be opened. On a batch of small files that saves a system call each.
    platform::InputFile file;
    bool opened = platform::openInputFile(*context.filePath, file);
    if (!opened && fileExists(context.filePath) != 1) {
        platform::writeError(formatText(texts::kFileNotFound.bytes.data(), path));
        return 0;
    }
    bool detailed = context.mode != OutputMode::Short;
    if (detailed) platform::writeReport(formatText(texts::kFileNameLine.bytes.data(), path));
    if (!opened) {
        platform::writeError(formatText(texts::kOpenError.bytes.data(), path));
        return 0;
    }
    unsigned long long length = file.length;
    if (detailed) platform::writeReport(formatText(texts::kFileSizeLine.bytes.data(), length, length));
    if (length < 8 || length > kLargestImage) {
        platform::closeInputFile(file);
        platform::writeError(formatText(texts::kSizeOver.bytes.data(), nameOf(context.displayName), length));
        return 0;
    }
    uint32_t size = static_cast<uint32_t>(length);
    int allocated = allocateImage(size);
    if (allocated != 1) {
        platform::closeInputFile(file);
        return allocated;
    }
    uint64_t bytesRead = platform::readFully(file, imageBuffer, size);
    platform::closeInputFile(file);
    if (bytesRead != size) {
        platform::writeError(formatText(texts::kReadError.bytes.data(), nameOf(context.displayName)));
        return 0;
    }
    return acceptImage(context, imageBuffer, size);
}

int inspectImage(InspectionContext& context, const uint8_t* bytes, uint32_t size) {
    int accepted = acceptImage(context, bytes, size);
    if (accepted != 1) return accepted;
    return reportFile(context);
}

int reportHeader(InspectionContext& context) {
    if (!isLoaded(context)) return 0;
    if (context.mode == OutputMode::Short) {
        if (context.fileCount == 0) platform::writeReport(summaryHeading());
        return 1;
    }
    bool little = context.byteOrder == ByteOrder::LittleEndian;
    uint32_t mark = little ? 0x4949 : 0x4d4d;
    uint32_t version = readU16(context, 2);
    uint32_t firstIfd = readU32(context, 4);
    std::string block(texts::kHeaderTitle.bytes);
    block += formatText(texts::kHeaderByteOrder.bytes.data(), mark, little ? "Little Endian" : "Big Endian");
    block += formatText(texts::kHeaderVersion.bytes.data(), version, version);
    block += formatText(texts::kHeaderIfdOffset.bytes.data(), firstIfd, firstIfd);
    platform::writeReport(block);
    return 1;
}

int reportFile(InspectionContext& context) {
    if (!isLoaded(context)) return 0;
    int result = reportHeader(context);
    if (result != 1) return result;
    return walkIfdChain(context);
}
