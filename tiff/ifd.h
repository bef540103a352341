// One image file directory (IFD): a 16-bit entry count, the 12-byte entries and
// the 32-bit offset of the next IFD (0 ends the chain).
#pragma once

#include <cstdint>

#include "tiff/context.h"
#include "tiff/entry.h"

namespace reader {

struct IfdTable {
    uint32_t entryCount = 0;
    uint32_t tableStart = 0;  // entry i begins at tableStart + 12 * i
    uint32_t nextOffset = 0;
};

// Ok with the facts of the IFD at offset once its count, its entry table and
// its next-IFD offset have all passed their bounds; Failed when one does not
// lie inside the image. Reads nothing outside the image.
StepResult readIfd(const InspectionContext& context, uint32_t offset, IfdTable* facts);

}  // namespace reader
