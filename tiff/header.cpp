/*
 * Parses the eight header bytes and, once they pass the checks, publishes the image, its size and
 * its byte order in the context.
 */
#include "tiff/header.h"

namespace reader {

namespace {

constexpr uint32_t kClassicVersion = 42;
constexpr uint32_t kSmallestFirstIfd = kHeaderSize;

}  // namespace

TiffHeader parseHeader(const uint8_t* bytes) {
    TiffHeader header;
    // Composed byte by byte because the byte order is not known yet.
    header.mark = (uint32_t{bytes[0]} << 8) | bytes[1];
    if (header.mark == 0x4949) header.byteOrder = ByteOrder::LittleEndian;
    if (header.mark == 0x4d4d) header.byteOrder = ByteOrder::BigEndian;
    if (header.byteOrder == ByteOrder::Unknown) return header;
    header.version = readU16From(bytes + 2, header.byteOrder);
    header.firstIfd = readU32From(bytes + 4, header.byteOrder);
    return header;
}

StepResult acceptImage(InspectionContext& context, const uint8_t* bytes, uint32_t size, TiffHeader* header) {
    // Cleared before parsing, so a rejected header cannot leave an earlier image in the context;
    // the parsed fields still reach the caller.
    context.image = nullptr;
    context.imageSize = 0;
    context.byteOrder = ByteOrder::Unknown;
    *header = parseHeader(bytes);
    if (header->byteOrder == ByteOrder::Unknown || header->version != kClassicVersion ||
        header->firstIfd < kSmallestFirstIfd) {
        return StepResult::Failed;
    }
    context.image = bytes;
    context.imageSize = size;
    context.byteOrder = header->byteOrder;
    return StepResult::Ok;
}

}  // namespace reader
