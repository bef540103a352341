// Following the chain of image file directories (IFDs).
#pragma once

#include <cstdint>

#include "tiff/context.h"

// Reports every IFD from the first IFD offset until a next-IFD offset of 0.
// 1 at the end of the chain; otherwise the first failing status (after its message).
int walkIfdChain(InspectionContext& context);

// Reports the IFD at offset and all its entries. Once its bounds have passed,
// offset is replaced by the IFD's next-IFD offset.
int reportIfd(InspectionContext& context, uint32_t ifdIndex, uint32_t* offset);
