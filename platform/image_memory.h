// Memory for a whole file image: never zero-filled by us (the read fills it).
// Small images come from the heap; large ones are mapped, since faulting in
// 4 KiB pages one by one costs more than reading the file: POSIX maps from
// 2 MiB on and asks for huge pages, Windows takes VirtualAlloc from 32 MiB on.
#pragma once

#include <cstdint>

namespace platform {

// Null when the memory cannot be had.
uint8_t* allocateImageMemory(uint64_t size);
void releaseImageMemory(uint8_t* memory, uint64_t size);

// Once, at start: blocks of up to 32 MiB come from the heap, not each from a
// mapping of its own. The facts of a file of many IFDs grow into vectors of
// megabytes by doubling; from the heap, the block the last doubling gave up is
// used again, while a fresh mapping faults in every page anew, which cost a
// fifth of the time of a file of 20,000 IFDs. Where the C library has no such
// setting this does nothing.
void preferHeapForLargeBlocks();

}  // namespace platform
