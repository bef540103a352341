// The one record of a run, and the byte-order readers over the loaded image.
//
// Safety contract: the readers do not test offsets. Every caller tests the range
// it reads against imageSize first, in 64-bit arithmetic (see fitsInImage); a
// checked build asserts it again in every reader.
#pragma once

#include <cstdint>
#include <string>

#include "platform/checks.h"
#include "tiff/byte_order.h"
#include "tiff/output_mode.h"
#include "tiff/status.h"

struct InspectionContext {
    OutputMode mode = OutputMode::Default;
    uint32_t dumpLimit = 1;   // most values listed per entry; 0 lists them all
    uint32_t fileCount = 0;   // files reported in full so far in this run
    const std::string* filePath = nullptr;     // owned by the run loop
    const std::string* displayName = nullptr;  // owned by the run loop
    // The whole current file, set together once its header has passed (acceptImage).
    const uint8_t* image = nullptr;
    uint32_t imageSize = 0;
    ByteOrder byteOrder = ByteOrder::Unknown;
    uint32_t ifdIndex = 0;
};

// True when size bytes from offset lie inside the image.
inline bool fitsInImage(const InspectionContext& context, uint64_t offset, uint64_t size) {
    return rangeFits(offset, size, context.imageSize);
}

inline uint32_t readU8(const InspectionContext& context, uint32_t offset) {
    PAGELENS_CHECK(fitsInImage(context, offset, 1));
    return context.image[offset];
}

inline uint32_t readU16(const InspectionContext& context, uint32_t offset) {
    PAGELENS_CHECK(fitsInImage(context, offset, 2));
    return readU16From(context.image + offset, context.byteOrder);
}

inline uint32_t readU32(const InspectionContext& context, uint32_t offset) {
    PAGELENS_CHECK(fitsInImage(context, offset, 4));
    return readU32From(context.image + offset, context.byteOrder);
}

// The 8 bytes at offset as one 64-bit number in the file's byte order, split into
// its high and low words. For a RATIONAL in an "II" file the high word is
// therefore the denominator: this follows the number, not the RATIONAL layout.
inline void readPair(const InspectionContext& context, uint32_t offset, uint32_t* high, uint32_t* low) {
    PAGELENS_CHECK(fitsInImage(context, offset, 8));
    uint32_t first = readU32(context, offset);
    uint32_t second = readU32(context, offset + 4);
    bool little = context.byteOrder == ByteOrder::LittleEndian;
    *high = little ? second : first;
    *low = little ? first : second;
}
