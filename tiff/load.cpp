#include "tiff/load.h"

#include "platform/file.h"

namespace {

constexpr uint64_t kLargestImage = 0xFFFFFFFFu;
constexpr uint32_t kTiffVersion = 42;

int fail(LoadFacts* facts, LoadOutcome outcome) {
    facts->outcome = outcome;
    return kFailed;
}

}  // namespace

int fileExists(const std::string* path) {
    if (path == nullptr) return kFailed;
    return platform::pathExists(*path) ? kOk : kFailed;
}

HeaderFacts readHeader(const InspectionContext& context) {
    HeaderFacts header;
    header.mark = context.byteOrder == ByteOrder::LittleEndian ? 0x4949 : 0x4d4d;
    header.version = readU16(context, 2);
    header.firstIfd = readU32(context, 4);
    return header;
}

int acceptImage(InspectionContext& context, const uint8_t* bytes, uint32_t size) {
    ByteOrder order = ByteOrder::Unknown;
    if (bytes[0] == 0x49 && bytes[1] == 0x49) order = ByteOrder::LittleEndian;
    if (bytes[0] == 0x4D && bytes[1] == 0x4D) order = ByteOrder::BigEndian;
    if (order == ByteOrder::Unknown) return kFailed;
    // The readers need a loaded context, so the header is read from the bytes here.
    uint32_t version = bytes[2] | (uint32_t{bytes[3]} << 8);
    uint32_t firstIfd = bytes[4] | (uint32_t{bytes[5]} << 8) | (uint32_t{bytes[6]} << 16) | (uint32_t{bytes[7]} << 24);
    if (order == ByteOrder::BigEndian) {
        version = ((version & 0xFF) << 8) | (version >> 8);
        firstIfd = swapBytes32(firstIfd);
    }
    if (version != kTiffVersion || firstIfd < 8) return kFailed;
    context.image = bytes;
    context.imageSize = size;
    context.byteOrder = order;
    return kOk;
}

int loadTiffFile(InspectionContext& context, ImageBuffer& buffer, bool listedAsRegularFile, LoadFacts* facts) {
    *facts = LoadFacts{};
    if (context.filePath == nullptr) return kFailed;
    // The previous file's image is about to be released: forget it now.
    context.image = nullptr;
    context.imageSize = 0;
    context.byteOrder = ByteOrder::Unknown;
    // The open comes first: a file that opens exists, so the existence test is
    // needed only to tell a vanished file from one that cannot be opened. On a
    // batch of small files that saves a system call each.
    platform::InputFile file;
    facts->opened = platform::openInputFile(*context.filePath, listedAsRegularFile, file);
    if (!facts->opened) {
        return fail(facts, fileExists(context.filePath) == kOk ? LoadOutcome::OpenFailed : LoadOutcome::NotFound);
    }
    facts->length = file.length;
    if (file.length < 8 || file.length > kLargestImage) {
        platform::closeInputFile(file);
        return fail(facts, LoadOutcome::SizeOver);
    }
    uint32_t size = static_cast<uint32_t>(file.length);
    if (allocateImage(buffer, size) != kOk) {
        platform::closeInputFile(file);
        return fail(facts, LoadOutcome::OutOfMemory);
    }
    uint64_t bytesRead = platform::readFully(file, buffer.data, size);
    platform::closeInputFile(file);
    if (bytesRead != size) return fail(facts, LoadOutcome::ReadFailed);
    if (acceptImage(context, buffer.data, size) != kOk) return fail(facts, LoadOutcome::BadHeader);
    facts->outcome = LoadOutcome::Loaded;
    return kOk;
}
