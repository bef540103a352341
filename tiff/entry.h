// One 12-byte directory entry: where its values lie, and its first values.
#pragma once

#include <cstdint>

#include "tiff/context.h"

namespace reader {

inline constexpr uint32_t kEntrySize = 12;

// The entry as it lies in the file, each field in the file's byte order.
struct DirectoryEntry {
    uint16_t tag = 0;
    uint16_t typeCode = 0;
    uint32_t count = 0;
    uint32_t valueField = 0;  // the values themselves, or the offset of the first
};

// The entry's first two values, or the high and low word of its first 8-byte value.
struct CapturedValues {
    uint32_t slot[2] = {0, 0};
};

// An entry whose values have passed their bound test.
struct DecodedEntry {
    DirectoryEntry entry;
    unsigned unitSize = 0;     // bytes per value; 0 for an unnamed field type
    uint32_t valueOffset = 0;  // where the first value begins in the image
    CapturedValues first;
};

// Reads the entry at entryOffset; the caller has checked that 12 bytes fit.
DirectoryEntry readDirectoryEntry(const InspectionContext& context, uint32_t entryOffset);

// The first values of count values of unitSize bytes at valueOffset, as far as
// count reaches; 0, 0 for count 0 or an unnamed type. The caller has checked
// that the values lie inside the image.
CapturedValues captureFirstValues(const InspectionContext& context, uint32_t valueOffset, unsigned unitSize,
                                  uint32_t count);

// Ok with the decoded entry when the entry and all its values lie inside the
// image; Failed otherwise.
StepResult decodeEntry(const InspectionContext& context, uint32_t entryOffset, DecodedEntry* decoded);

}  // namespace reader
