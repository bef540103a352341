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

// Once, at start, before any thread: the heap on huge pages. The facts of a
// file of many IFDs grow to tens of megabytes, in vectors that double and in
// many small blocks; page by page, faulting them in took half the time of a
// file of 20,000 IFDs. So blocks of up to 32 MiB come from the heap, not each
// from a mapping of its own (the block the last doubling gave up is used
// again), and the heap grows 64 MiB at a time, of which the first stretch is
// asked to be backed by huge pages. Threads other than the first have heaps of
// their own, which this does not reach. Where the C library has no such
// settings this does nothing.
void prepareHeap();

}  // namespace platform
