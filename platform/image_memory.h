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

}  // namespace platform
