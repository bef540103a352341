// The memory that holds one file image. A run owns one holder; each load
// replaces its block, and the last block goes when the holder does.
#pragma once

#include <cstdint>

struct ImageBuffer {
    uint8_t* data = nullptr;
    uint64_t size = 0;

    ImageBuffer() = default;
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;
    ~ImageBuffer();
};

// Releases the block held, then takes one of exactly size bytes. False, with no
// block held, when the memory cannot be had.
bool allocateImage(ImageBuffer& buffer, uint64_t size);

void releaseImage(ImageBuffer& buffer);
