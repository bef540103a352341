/*
 * Each holder keeps at most one block, and the old one goes before the next is taken, so two
 * images never share a holder.
 */
#include "platform/image_buffer.h"

#include "platform/image_memory.h"

ImageBuffer::~ImageBuffer() {
    releaseImage(*this);
}

bool allocateImage(ImageBuffer& buffer, uint64_t size) {
    releaseImage(buffer);
    buffer.data = platform::allocateImageMemory(size);
    if (buffer.data == nullptr) return false;
    buffer.size = size;
    return true;
}

void releaseImage(ImageBuffer& buffer) {
    platform::releaseImageMemory(buffer.data, buffer.size);
    buffer.data = nullptr;
    buffer.size = 0;
}
