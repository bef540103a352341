// Numbers as a TIFF file stores them, and the one test that a range lies in
// the file's bytes. The loads read bytes in memory and test nothing: the caller
// has checked with rangeFits that the bytes are there.
#pragma once

#include <cstdint>

#include "tiff/checked_math.h"

enum class ByteOrder : int32_t { Unknown = -1, LittleEndian = 0, BigEndian = 1 };

// True when length bytes from offset lie inside size bytes; a range that ends
// exactly at the end passes, one whose end does not fit in 64 bits fails.
inline bool rangeFits(uint64_t offset, uint64_t length, uint64_t size) {
    uint64_t end;
    return checkedAdd(offset, length, &end) && end <= size;
}

// Unsigned numbers in the file's byte order, assembled from single bytes (each
// taken as 0..255 before it is shifted) so that nothing is sign-extended and no
// alignment is assumed.
inline uint16_t load16(bool bigEndian, const uint8_t* b) {
    return bigEndian ? static_cast<uint16_t>((b[0] << 8) | b[1]) : static_cast<uint16_t>(b[0] | (b[1] << 8));
}

inline uint32_t load32(bool bigEndian, const uint8_t* b) {
    if (bigEndian) return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    return b[0] | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

inline uint64_t load64(bool bigEndian, const uint8_t* b) {
    uint64_t first = load32(bigEndian, b), second = load32(bigEndian, b + 4);
    return bigEndian ? (first << 32) | second : (second << 32) | first;
}

// One unsigned value of 1, 2, 4 or 8 bytes.
inline uint64_t loadUnsigned(bool bigEndian, const uint8_t* b, unsigned size) {
    switch (size) {
        case 1: return b[0];
        case 2: return load16(bigEndian, b);
        case 4: return load32(bigEndian, b);
        default: return load64(bigEndian, b);
    }
}

// The same loads for pagelens's reader, which holds the order as a ByteOrder.
inline uint32_t readU16From(const uint8_t* bytes, ByteOrder order) {
    return load16(order != ByteOrder::LittleEndian, bytes);
}

inline uint32_t readU32From(const uint8_t* bytes, ByteOrder order) {
    return load32(order != ByteOrder::LittleEndian, bytes);
}
