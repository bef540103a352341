/*
 * Takes blocks under 32 MiB from the heap and larger ones as anonymous mappings; a release must
 * pass the size first asked for, as it alone tells free from munmap.
 */
#include "platform/image_memory.h"

#include <cstdlib>
#include <sys/mman.h>

namespace platform {
namespace {

constexpr uint64_t kMappedFrom = uint64_t{32} << 20;

}  // namespace

uint8_t* allocateImageMemory(uint64_t size) {
    // malloc(0) may return null, which would read as out of memory.
    if (size < kMappedFrom) return static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    ::madvise(memory, size, MADV_HUGEPAGE);
#endif
    return static_cast<uint8_t*>(memory);
}

void releaseImageMemory(uint8_t* memory, uint64_t size) {
    if (memory == nullptr) return;
    if (size < kMappedFrom) {
        std::free(memory);
    } else {
        ::munmap(memory, size);
    }
}

}  // namespace platform
