// Numbers as a TIFF file stores them: unsigned, in the byte order its header
// names. These read bytes in memory and test nothing; the caller has checked
// that the bytes are there.
#pragma once

#include <cstdint>

enum class ByteOrder : int32_t { Unknown = -1, LittleEndian = 0, BigEndian = 1 };

// Each byte is taken as 0..255 before it is shifted, so nothing is sign-extended.
inline uint32_t readU16From(const uint8_t* bytes, ByteOrder order) {
    if (order == ByteOrder::LittleEndian) return bytes[0] | (uint32_t{bytes[1]} << 8);
    return (uint32_t{bytes[0]} << 8) | bytes[1];
}

inline uint32_t readU32From(const uint8_t* bytes, ByteOrder order) {
    if (order == ByteOrder::LittleEndian) {
        return bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
    }
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}
