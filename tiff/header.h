// The 8-byte TIFF header: byte-order mark, version, offset of the first IFD.
#pragma once

#include <cstdint>

#include "tiff/context.h"

namespace reader {

inline constexpr uint32_t kHeaderSize = 8;

struct TiffHeader {
    ByteOrder byteOrder = ByteOrder::Unknown;  // Unknown for a mark other than "II" or "MM"
    uint32_t mark = 0;      // the first two bytes as one big-endian number: 0x4949 for "II"
    uint32_t version = 0;   // in the mark's byte order; 0 when the mark names none
    uint32_t firstIfd = 0;  // likewise
};

// The fields of the header in the first kHeaderSize bytes, whatever they hold;
// the caller has checked that the bytes are there.
TiffHeader parseHeader(const uint8_t* bytes);

// The header check of an image in memory of at least kHeaderSize bytes: "II" or
// "MM", version 42, first IFD offset of at least 8. Ok with the header parsed and
// the context describing the image; Failed, and the context describing no image,
// when the check fails.
StepResult acceptImage(InspectionContext& context, const uint8_t* bytes, uint32_t size, TiffHeader* header);

}  // namespace reader
