// Reads at a given offset of an open input file, for files too large to read
// whole: only the pieces asked for are read, and the file position is not used.
#pragma once

#include <cstdint>

#include "platform/file.h"

namespace platform {

// Reads size bytes from offset into buffer, retrying after a signal and after
// short reads; false unless every byte was read (an error, or the file now ends
// sooner).
bool readAt(InputFile& file, uint64_t offset, uint8_t* buffer, uint64_t size);

}  // namespace platform
