// Builds TIFF files in memory for the tests, well-formed or broken on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

enum class Order { II, MM };

// Appends numbers in one byte order; the base of every fixture, broken or not.
struct ByteWriter {
    Order order = Order::II;
    Bytes data;

    ByteWriter& u8(uint8_t value);
    ByteWriter& u16(uint16_t value);
    ByteWriter& u32(uint32_t value);
    ByteWriter& raw(const Bytes& bytes);
    ByteWriter& zeros(size_t count);
    // Overwrites at a position already written.
    void put16(size_t position, uint16_t value);
    void put32(size_t position, uint32_t value);
};

// One directory entry. With values set, the builder stores them inline (4 bytes
// or less) or behind the IFD and points at them; with valueField set instead,
// the 4-byte field is written as given and nothing else is stored.
struct Entry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    Bytes values;                         // already in the file's byte order
    std::optional<uint32_t> valueField;   // raw value-or-offset field
};

struct Ifd {
    std::vector<Entry> entries;
    std::optional<uint32_t> nextOffset;  // default: the next IFD built, or 0
};

// Header, then each IFD followed by its out-of-line values, in order.
Bytes buildTiff(Order order, const std::vector<Ifd>& ifds);

// The offset at which buildTiff places IFD k of these IFDs.
uint32_t ifdOffset(Order order, const std::vector<Ifd>& ifds, size_t k);

// Typed entries; values are encoded in the given byte order.
Entry bytesEntry(uint16_t tag, uint16_t type, const Bytes& values);
Entry shortsEntry(Order order, uint16_t tag, const std::vector<uint16_t>& values, uint16_t type = 3);
Entry longsEntry(Order order, uint16_t tag, const std::vector<uint32_t>& values, uint16_t type = 4);
// RATIONAL numerator/denominator pairs as TIFF stores them: numerator first.
Entry rationalsEntry(Order order, uint16_t tag, const std::vector<std::pair<uint32_t, uint32_t>>& values,
                     uint16_t type = 5);
// Any 8-byte unit given as the 64-bit number (DOUBLE bits, say), in the file's order.
Entry quadsEntry(Order order, uint16_t tag, uint16_t type, const std::vector<uint64_t>& values);
// An entry with a raw value field: the type and count are not checked against it.
Entry rawEntry(uint16_t tag, uint16_t type, uint32_t count, uint32_t valueField);

// An IFD with the eight tags of the /S summary, resolutions 200/1 and 100/3.
Ifd summaryIfd(Order order, uint16_t width, uint16_t length, uint16_t compression, uint16_t photometric,
               uint16_t unit);

// A complete file of 14 bytes: the header and one IFD without entries.
Bytes emptyTiff(Order order);

// A file of one IFD holding entries.
Bytes oneIfd(Order order, std::vector<Entry> entries, std::optional<uint32_t> nextOffset = std::nullopt);

// Only the 8-byte header.
Bytes tiffHeader(Order order, uint32_t firstIfd, uint16_t version = 42);

// The 32-bit number at offset at of a built file, in the file's byte order.
uint32_t read32(const Bytes& file, size_t at);

std::string toString(const Bytes& bytes);
