// Image memory on Win32: the heap for small files, VirtualAlloc for large ones,
// whose pages the system hands out zeroed and on demand.
#include "platform/image_memory.h"

#include <windows.h>

#include <cstdlib>

namespace platform {
namespace {

constexpr uint64_t kMappedFrom = uint64_t{32} << 20;

}  // namespace

uint8_t* allocateImageMemory(uint64_t size) {
    if (size < kMappedFrom) return static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
    return static_cast<uint8_t*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

void releaseImageMemory(uint8_t* memory, uint64_t size) {
    if (memory == nullptr) return;
    if (size < kMappedFrom) {
        std::free(memory);
    } else {
        VirtualFree(memory, 0, MEM_RELEASE);
    }
}

// The Windows heap has no such settings: its large blocks are its own matter.
void prepareHeap() {}

}  // namespace platform
