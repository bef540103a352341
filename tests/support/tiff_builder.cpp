/*
 * Encodes entry values into bytes of the chosen order, then lays header, directories and long
 * values out in one buffer. The typed entry functions run first and fix the byte order of the
 * values, so they must be given the same order as buildTiff, which copies those bytes unchanged.
 * ifdOffset computes positions without building, from the same size rules as buildTiff; a change
 * to the layout has to be made in both.
 */
#include "support/tiff_builder.h"

ByteWriter& ByteWriter::u8(uint8_t value) {
    data.push_back(value);
    return *this;
}

ByteWriter& ByteWriter::u16(uint16_t value) {
    size_t at = data.size();
    data.resize(at + 2);
    put16(at, value);
    return *this;
}

ByteWriter& ByteWriter::u32(uint32_t value) {
    size_t at = data.size();
    data.resize(at + 4);
    put32(at, value);
    return *this;
}

ByteWriter& ByteWriter::raw(const Bytes& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::zeros(size_t count) {
    data.resize(data.size() + count, 0);
    return *this;
}

// The bytes must already exist: nothing here grows data, which is why u16 and u32 resize first.
void ByteWriter::put16(size_t position, uint16_t value) {
    if (order == Order::II) {
        data[position] = static_cast<uint8_t>(value);
        data[position + 1] = static_cast<uint8_t>(value >> 8);
    } else {
        data[position] = static_cast<uint8_t>(value >> 8);
        data[position + 1] = static_cast<uint8_t>(value);
    }
}

void ByteWriter::put32(size_t position, uint32_t value) {
    for (unsigned i = 0; i < 4; ++i) {
        // For 0x01020304, II shifts by 0, 8, 16, 24 and stores 04 03 02 01; MM shifts by 24 down
        // to 0 and stores 01 02 03 04.
        unsigned shift = order == Order::II ? 8 * i : 8 * (3 - i);
        data[position + i] = static_cast<uint8_t>(value >> shift);
    }
}

namespace {

// A 2-byte entry count, 12 bytes an entry and the 4-byte next offset, plus values too long for
// their field. The IFD of summaryIfd takes 2 + 96 + 4 = 102 bytes and two 8-byte rationals, 118 in
// all.
size_t ifdSize(const Ifd& ifd) {
    size_t size = 2 + 12 * ifd.entries.size() + 4;
    for (const Entry& entry : ifd.entries) {
        if (!entry.valueField && entry.values.size() > 4) size += entry.values.size();
    }
    return size;
}

}  // namespace

// The first IFD follows the 8-byte header. k may equal the number of IFDs, which gives the end of
// the file.
uint32_t ifdOffset(Order, const std::vector<Ifd>& ifds, size_t k) {
    size_t offset = 8;
    for (size_t i = 0; i < k; ++i) offset += ifdSize(ifds[i]);
    return static_cast<uint32_t>(offset);
}

Bytes emptyTiff(Order order) {
    return buildTiff(order, {Ifd{}});
}

Bytes oneIfd(Order order, std::vector<Entry> entries, std::optional<uint32_t> nextOffset) {
    return buildTiff(order, {Ifd{std::move(entries), nextOffset}});
}

Bytes tiffHeader(Order order, uint32_t firstIfd, uint16_t version) {
    ByteWriter w{order, {}};
    w.raw(order == Order::II ? Bytes{'I', 'I'} : Bytes{'M', 'M'}).u16(version).u32(firstIfd);
    return w.data;
}

Bytes buildTiff(Order order, const std::vector<Ifd>& ifds) {
    ByteWriter w{order, tiffHeader(order, ifds.empty() ? 0 : 8)};
    for (size_t k = 0; k < ifds.size(); ++k) {
        const Ifd& ifd = ifds[k];
        uint32_t start = static_cast<uint32_t>(w.data.size());
        // Where this IFD's long values will start, needed before they are written because the
        // entries point at them. With eight entries at offset 8 it is 8 + 102 = 110.
        uint32_t outOfLine = start + 2 + 12 * static_cast<uint32_t>(ifd.entries.size()) + 4;
        Bytes extra;
        w.u16(static_cast<uint16_t>(ifd.entries.size()));
        for (const Entry& entry : ifd.entries) {
            w.u16(entry.tag).u16(entry.type).u32(entry.count);
            // A raw field wins even if values are present, as in ifdSize.
            if (entry.valueField) {
                w.u32(*entry.valueField);
            } else if (entry.values.size() > 4) {
                // Bytes gathered so far give the position: two rationals after 110 land at 110 and
                // 118.
                w.u32(outOfLine + static_cast<uint32_t>(extra.size()));
                extra.insert(extra.end(), entry.values.begin(), entry.values.end());
            } else {
                Bytes inlineValues = entry.values;
                // Short values sit at the front of the field in both orders: a SHORT 1 in MM
                // becomes 00 01 00 00.
                inlineValues.resize(4, 0);
                w.raw(inlineValues);
            }
        }
        uint32_t next = k + 1 < ifds.size() ? ifdOffset(order, ifds, k + 1) : 0;
        // A given nextOffset replaces the link, even with 0, which ends the chain early.
        w.u32(ifd.nextOffset.value_or(next));
        w.raw(extra);
    }
    return w.data;
}

Entry bytesEntry(uint16_t tag, uint16_t type, const Bytes& values) {
    return Entry{tag, type, static_cast<uint32_t>(values.size()), values, std::nullopt};
}

// type only labels the entry; the values are written as 2-byte units whatever it says.
Entry shortsEntry(Order order, uint16_t tag, const std::vector<uint16_t>& values, uint16_t type) {
    ByteWriter w{order, {}};
    for (uint16_t value : values) w.u16(value);
    return Entry{tag, type, static_cast<uint32_t>(values.size()), w.data, std::nullopt};
}

Entry longsEntry(Order order, uint16_t tag, const std::vector<uint32_t>& values, uint16_t type) {
    ByteWriter w{order, {}};
    for (uint32_t value : values) w.u32(value);
    return Entry{tag, type, static_cast<uint32_t>(values.size()), w.data, std::nullopt};
}

Entry rationalsEntry(Order order, uint16_t tag, const std::vector<std::pair<uint32_t, uint32_t>>& values,
                     uint16_t type) {
    ByteWriter w{order, {}};
    // Each pair counts as one value of 8 bytes, so even a single rational is stored out of line.
    for (auto [numerator, denominator] : values) w.u32(numerator).u32(denominator);
    return Entry{tag, type, static_cast<uint32_t>(values.size()), w.data, std::nullopt};
}

Entry quadsEntry(Order order, uint16_t tag, uint16_t type, const std::vector<uint64_t>& values) {
    ByteWriter w{order, {}};
    for (uint64_t value : values) {
        uint32_t high = static_cast<uint32_t>(value >> 32), low = static_cast<uint32_t>(value);
        // u32 orders bytes only within its half, so the halves are ordered here: 1 starts with 01
        // in II and ends with 01 in MM.
        if (order == Order::II) {
            w.u32(low).u32(high);
        } else {
            w.u32(high).u32(low);
        }
    }
    return Entry{tag, type, static_cast<uint32_t>(values.size()), w.data, std::nullopt};
}

Entry rawEntry(uint16_t tag, uint16_t type, uint32_t count, uint32_t valueField) {
    return Entry{tag, type, count, {}, valueField};
}

std::string toString(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Ifd summaryIfd(Order o, uint16_t width, uint16_t length, uint16_t compression, uint16_t photometric, uint16_t unit) {
    return Ifd{{shortsEntry(o, 256, {width}), shortsEntry(o, 257, {length}), shortsEntry(o, 258, {1}),
                shortsEntry(o, 259, {compression}), shortsEntry(o, 262, {photometric}),
                rationalsEntry(o, 282, {{200, 1}}), rationalsEntry(o, 283, {{100, 3}}), shortsEntry(o, 296, {unit})},
               std::nullopt};
}

// The order comes from the file's first byte, and at + 3 must lie inside the file. Bytes are
// widened before the shift because a byte of 0x80 or more shifted by 24 would not fit an int.
uint32_t read32(const Bytes& file, size_t at) {
    if (file[0] == 'I') {
        return file[at] | (uint32_t{file[at + 1]} << 8) | (uint32_t{file[at + 2]} << 16) |
               (uint32_t{file[at + 3]} << 24);
    }
    return (uint32_t{file[at]} << 24) | (uint32_t{file[at + 1]} << 16) | (uint32_t{file[at + 2]} << 8) |
           file[at + 3];
}
