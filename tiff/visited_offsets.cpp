#include "tiff/visited_offsets.h"

namespace {

size_t slotFor(uint32_t offset, size_t mask) {
    // Fibonacci hashing spreads offsets that differ only in a few low bits.
    return static_cast<size_t>((uint64_t{offset} * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

void insert(std::vector<uint32_t>& slots, uint32_t offset) {
    size_t mask = slots.size() - 1;
    size_t slot = slotFor(offset, mask);
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = offset;
}

bool testAndSetBit(std::vector<uint64_t>& bitmap, uint32_t offset) {
    uint64_t& word = bitmap[offset / 64];
    uint64_t bit = uint64_t{1} << (offset % 64);
    bool seen = (word & bit) != 0;
    word |= bit;
    return seen;
}

}  // namespace

bool checkAndRecordOffset(VisitedOffsets& visited, uint32_t offset) {
    // An offset outside the image cannot have been reported; its IFD fails its
    // bound test, so there is nothing to record.
    if (offset >= visited.imageSize) return false;
    if (!visited.bitmap.empty()) return testAndSetBit(visited.bitmap, offset);

    if (!visited.slots.empty()) {
        size_t mask = visited.slots.size() - 1;
        for (size_t slot = slotFor(offset, mask); visited.slots[slot] != 0; slot = (slot + 1) & mask) {
            if (visited.slots[slot] == offset) return true;
        }
    }
    // Grow at half full, so probes stay short.
    if (2 * (visited.used + 1) > visited.slots.size()) {
        size_t biggerSize = visited.slots.empty() ? 16 : 2 * visited.slots.size();
        uint64_t bitmapBytes = (uint64_t{visited.imageSize} + 64) / 8;
        if (biggerSize * sizeof(uint32_t) > bitmapBytes) {
            // The bitmap is now the smaller: move every offset over to it.
            visited.bitmap.assign(visited.imageSize / 64 + 1, 0);
            for (uint32_t old : visited.slots) {
                if (old != 0) testAndSetBit(visited.bitmap, old);
            }
            std::vector<uint32_t>().swap(visited.slots);
            return testAndSetBit(visited.bitmap, offset);
        }
        std::vector<uint32_t> bigger(biggerSize, 0);
        for (uint32_t old : visited.slots) {
            if (old != 0) insert(bigger, old);
        }
        visited.slots.swap(bigger);
    }
    insert(visited.slots, offset);
    ++visited.used;
    return false;
}
