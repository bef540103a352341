// One 12-byte directory entry and its report line.
#pragma once

#include <cstdint>

#include "tiff/context.h"

// The entry as it lies in the file, each field in the file's byte order.
struct DirectoryEntry {
    uint16_t tag = 0;
    uint16_t typeCode = 0;
    uint32_t count = 0;
    uint32_t valueField = 0;  // the values themselves, or the offset of the first
};

// Reads the entry at entryOffset; the caller has checked that 12 bytes fit.
DirectoryEntry readDirectoryEntry(const InspectionContext& context, uint32_t entryOffset);

// Checks, decodes and (outside Short mode) prints one entry. 1 on success;
// 0 after the format-error message when the entry or its values leave the image.
int reportEntry(InspectionContext& context, uint32_t entryOffset, uint32_t entryIndex);
