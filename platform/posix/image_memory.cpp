#include "platform/image_memory.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

constexpr uint64_t kMappedFrom = uint64_t{2} << 20;
constexpr uint64_t kHugePage = uint64_t{2} << 20;

uint64_t roundUp(uint64_t value, uint64_t unit) {
    return (value + unit - 1) / unit * unit;
}

}  // namespace

uint8_t* allocateImageMemory(uint64_t size) {
    if (size < kMappedFrom) return static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
    // Map a huge page more than needed and keep the part that starts on a huge
    // page boundary: only aligned ranges can be backed by huge pages.
    // The mapping ends on a huge page boundary too, so that its last part can
    // be a huge page as well.
    uint64_t mapped = roundUp(size, kHugePage) + kHugePage;
    void* memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    uint64_t base = reinterpret_cast<uintptr_t>(memory);
    uint64_t start = roundUp(base, kHugePage);
    uint64_t end = start + roundUp(size, kHugePage);
    if (start > base) ::munmap(memory, start - base);
    if (base + mapped > end) ::munmap(reinterpret_cast<void*>(end), base + mapped - end);
    void* image = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
    ::madvise(image, roundUp(size, kHugePage), MADV_HUGEPAGE);
#endif
    return static_cast<uint8_t*>(image);
}

void releaseImageMemory(uint8_t* memory, uint64_t size) {
    if (memory == nullptr) return;
    if (size < kMappedFrom) {
        std::free(memory);
    } else {
        ::munmap(memory, roundUp(size, kHugePage));
    }
}

void prepareHeap() {
#if defined(__GLIBC__)
    // 32 MiB is the most glibc takes on a 64-bit system (half its heap size).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // The break grows by the pad at a time, and is trimmed down to it; a block
    // larger than the free space at the top makes it grow now.
    constexpr uintptr_t kPad = uintptr_t{64} << 20, kProbe = uintptr_t{256} << 10;
    mallopt(M_TOP_PAD, static_cast<int>(kPad));
    void* probe = std::malloc(kProbe);
    if (probe == nullptr) return;
    const uintptr_t start = roundUp(reinterpret_cast<uintptr_t>(probe), kHugePage);
    std::free(probe);
    const uintptr_t end = reinterpret_cast<uintptr_t>(::sbrk(0)) / kHugePage * kHugePage;
    // Only a stretch just below the break: where the C library took the block
    // from a mapping of its own (no break to grow, a sanitizer's allocator),
    // nothing is asked.
#ifdef MADV_HUGEPAGE
    if (end > start && end - start <= kPad + kProbe) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
#endif
}

}  // namespace platform
