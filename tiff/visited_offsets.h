// The IFD offsets already reported in one file, so that a chain which loops is
// caught before any IFD is reported twice.
//
// Memory stays bounded whatever the file claims: an open-addressing hash set of
// 32-bit offsets (at most 16 bytes per IFD) while that is the smaller, then one
// bit per byte of the image once the set would outgrow such a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct VisitedOffsets {
    uint32_t imageSize = 0;
    std::vector<uint32_t> slots;  // hash set; 0 marks a free slot (IFD offsets are never 0)
    size_t used = 0;
    std::vector<uint64_t> bitmap;  // one bit per image byte, once switched over
};

// True when offset was recorded before; otherwise records it and returns false.
bool checkAndRecordOffset(VisitedOffsets& visited, uint32_t offset);
