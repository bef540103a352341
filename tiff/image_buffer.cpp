/*
 * Ties image memory to its buffer: allocating releases the old block first, and the destructor
 * releases the last one.
 */
#include "tiff/image_buffer.h"

#include "platform/image_memory.h"
#include "tiff/status.h"

ImageBuffer::~ImageBuffer() {
    releaseImage(*this);
}

int allocateImage(ImageBuffer& buffer, uint32_t size) {
    releaseImage(buffer);
    buffer.data = platform::allocateImageMemory(size);
    // The buffer stays empty, with size 0.
    if (buffer.data == nullptr) return kFailed;
    buffer.size = size;
    return kOk;
}

void releaseImage(ImageBuffer& buffer) {
    platform::releaseImageMemory(buffer.data, buffer.size);
    buffer.data = nullptr;
    buffer.size = 0;
}
