// The one record of a run, and the byte-order readers over the loaded image.
//
// Safety contract: the readers do not test offsets. Every caller tests the range
// it reads against imageSize first, in 64-bit arithmetic (see fitsInImage); a
// checked build asserts it again in every reader.
#pragma once

#include <cstdint>
#include <string>

#include "platform/checks.h"
#include "tiff/output_mode.h"
#include "tiff/status.h"

enum class ByteOrder : int32_t { Unknown = -1, LittleEndian = 0, BigEndian = 1 };

struct InspectionContext {
    OutputMode mode = OutputMode::Default;
    uint32_t dumpLimit = 1;   // most values listed per entry; 0 lists them all
    uint32_t fileCount = 0;   // files reported in full so far in this run
    const std::string* filePath = nullptr;     // owned by the run loop
    const std::string* displayName = nullptr;  // owned by the run loop
    const uint8_t* image = nullptr;            // the whole current file, owned by the run's ImageBuffer
    uint32_t imageSize = 0;
    ByteOrder byteOrder = ByteOrder::Unknown;
    uint32_t ifdIndex = 0;
    // Summary of the IFD being reported; defaults are those TIFF gives absent tags.
    uint32_t imageWidth = 0;
    uint32_t imageLength = 0;
    uint32_t bitsPerSample = 1;
    uint32_t compression = 1;
    uint32_t photometric = 0;
    uint32_t xResolution[2] = {0, 0};
    uint32_t yResolution[2] = {0, 0};
    uint32_t resolutionUnit = 2;
};

inline bool isLoaded(const InspectionContext& context) {
    return context.displayName != nullptr && context.image != nullptr && context.imageSize >= 8 &&
           static_cast<int32_t>(context.byteOrder) >= 0;
}

// True when size bytes from offset lie inside the image; a range that ends
// exactly at the end passes. 64-bit sums, so nothing wraps.
inline bool fitsInImage(const InspectionContext& context, uint64_t offset, uint64_t size) {
    return offset + size <= context.imageSize;
}

void resetSummary(InspectionContext& context);

inline uint32_t swapBytes32(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

inline uint32_t readU8(const InspectionContext& context, uint32_t offset) {
    if (!isLoaded(context)) return 0;
    PAGELENS_CHECK(fitsInImage(context, offset, 1));
    return context.image[offset];
}

inline uint32_t readU16(const InspectionContext& context, uint32_t offset) {
    if (!isLoaded(context)) return 0;
    PAGELENS_CHECK(fitsInImage(context, offset, 2));
    const uint8_t* b = context.image + offset;
    if (context.byteOrder == ByteOrder::LittleEndian) return b[0] | (uint32_t{b[1]} << 8);
    return (uint32_t{b[0]} << 8) | b[1];
}

inline uint32_t readU32(const InspectionContext& context, uint32_t offset) {
    if (!isLoaded(context)) return 0;
    PAGELENS_CHECK(fitsInImage(context, offset, 4));
    const uint8_t* b = context.image + offset;
    if (context.byteOrder == ByteOrder::LittleEndian) {
        return b[0] | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    }
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// The 8 bytes at offset as one 64-bit number in the file's byte order, split into
// its high and low words. For a RATIONAL in an "II" file the high word is
// therefore the denominator: this follows the number, not the RATIONAL layout.
inline uint64_t readPair(const InspectionContext& context, uint32_t offset, uint32_t* high, uint32_t* low) {
    if (!isLoaded(context)) return 0;
    PAGELENS_CHECK(fitsInImage(context, offset, 8));
    bool little = context.byteOrder == ByteOrder::LittleEndian;
    uint32_t first = readU32(context, offset);
    uint32_t second = readU32(context, offset + 4);
    uint32_t highWord = little ? second : first;
    uint32_t lowWord = little ? first : second;
    if (high != nullptr) *high = highWord;
    if (low != nullptr) *low = lowWord;
    return (uint64_t{highWord} << 32) | lowWord;
}
