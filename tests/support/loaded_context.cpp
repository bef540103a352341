/*
 * Wraps the caller's bytes in an InspectionContext without copying them, and translates the
 * builder's byte order into the reader's.
 */
#include "support/loaded_context.h"

#include <string>

ByteOrder byteOrderOf(Order order) {
    return order == Order::II ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
}

InspectionContext loadedContext(const Bytes& bytes, ByteOrder order) {
    // Static because the context holds a pointer to it after the return.
    static const std::string name = "loaded.tif";
    InspectionContext context;
    context.displayName = &name;
    context.image = bytes.data();
    context.imageSize = static_cast<uint32_t>(bytes.size());
    context.byteOrder = order;
    return context;
}
