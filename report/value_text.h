// The text that shows an entry's values, to the depth that dumpLimit sets, and
// the capture of the entry's first values.
//
// Precondition of every function here: the caller has checked that count values
// of the unit size from valueOffset lie inside the image.
#pragma once

#include <cstdint>
#include <string>

#include "tiff/context.h"

// The entry's first two values, or the high and low word of its first 8-byte value.
struct CapturedValues {
    uint32_t slot[2] = {0, 0};
};

// Where value text goes. With spill set, a listing of thousands of rows goes to
// the report stream block by block as it is built, so a huge entry never sits
// whole in memory; the caller must then write the rest of the line right after.
struct TextOut {
    std::string text;
    bool spill = false;
};

// Appends the value text to out (or, with out null, only captures) and fills
// captured. Ends with the summary capture for every count but 0.
void formatValueInto(InspectionContext& context, uint32_t valueOffset, unsigned unitSize, uint32_t count,
                     uint16_t tag, CapturedValues& captured, TextOut* out);

// The value text as a new string.
std::string formatValue(InspectionContext& context, uint32_t valueOffset, unsigned unitSize, uint32_t count,
                        uint16_t tag, CapturedValues& captured);

// One per unit size (1, 2, 4, 8); count is at least 1. Out may be null.
void listBytes(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
               TextOut* out);
void listShorts(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
                TextOut* out);
void listLongs(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
               TextOut* out);
void listPairs(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
               TextOut* out);
