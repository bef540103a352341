// The text that shows an entry's values, to the depth that dumpLimit sets,
// composed straight into the report stream.
//
// Precondition of every function here: the caller has checked that count values
// of the unit size from valueOffset lie inside the image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tiff/context.h"

// Room that the text of a single value needs at most: "%08x:%08x (%u:%u)".
inline constexpr size_t kSingleValueRoom = 48;

// Room the caller has at the pointer that a listing returns, for the rest of
// its line.
inline constexpr size_t kLineTailRoom = 256;

// Writes the value text at out, which lies in report stream room that the caller
// reserved, at least kSingleValueRoom of it, and returns where the caller's text
// goes on. A single value (or none) is written there. A listing commits the text
// up to out, goes to the stream block by block as it is built, so that a listing
// of any length needs no more memory than the stream's buffer, and returns
// fresh room of at least kLineTailRoom that the caller commits.
char* formatValue(const InspectionContext& context, uint32_t valueOffset, unsigned unitSize, uint32_t count,
                  char* out);
