/*
 * Turns a CheckImage into the bytes of a TIFF or BigTIFF file in which chosen parts may be wrong.
 * The layout is computed first, from the entries alone: header, IFD table, out-of-line values,
 * strip. buildFrom then writes in that same order and lays the extra pieces over the result.
 * Values are encoded when an entry is made, so entries must be made with the byte order of the
 * image that takes them.
 */
#include "support/check_builder.h"

#include <algorithm>

namespace {

// Bytes per value. The default covers the 8-byte types, RATIONAL as a whole pair among them, and
// also any unknown type number.
unsigned unitSize(uint16_t type) {
    switch (type) {
        case 1: case 2: case 6: case 7: return 1;
        case 3: case 8: return 2;
        case 4: case 9: case 11: case 13: return 4;
        default: return 8;
    }
}

// Keeps only the low bytes of value that fit. Eight bytes go out as two halves, low half first in
// II: 0x100000002 becomes 02 00 00 00 01 00 00 00.
void put(ByteWriter& w, uint64_t value, unsigned size) {
    if (size == 1) w.u8(static_cast<uint8_t>(value));
    else if (size == 2) w.u16(static_cast<uint16_t>(value));
    else if (size == 4) w.u32(static_cast<uint32_t>(value));
    else if (w.order == Order::II) w.u32(static_cast<uint32_t>(value)).u32(static_cast<uint32_t>(value >> 32));
    else w.u32(static_cast<uint32_t>(value >> 32)).u32(static_cast<uint32_t>(value));
}

uint64_t tableSize(const CheckImage& image) {
    return image.big ? 8 + 20 * image.entries.size() + 8 : 2 + 12 * image.entries.size() + 4;
}

// A given field counts as inline whatever count claims, so no room is reserved for values it may
// point at.
bool isInline(const CheckImage& image, const CheckEntry& entry) {
    return entry.field || entry.values.size() <= (image.big ? 8u : 4u);
}

// Rounds up to even: a table ending at 159 puts the values at 160, one ending at 158 leaves them
// there.
uint64_t valuesStart(const CheckImage& image) {
    return (ifdStart(image) + tableSize(image) + 1) / 2 * 2;
}

// Must pad each value block to even just as buildFrom does, or the strip offset written in the
// table misses the strip.
uint64_t valuesEnd(const CheckImage& image) {
    uint64_t at = valuesStart(image);
    for (const CheckEntry& entry : image.entries) {
        if (!isInline(image, entry)) at += (entry.values.size() + 1) / 2 * 2;
    }
    return at;
}

void writeEntry(ByteWriter& w, bool big, const CheckEntry& entry, std::optional<uint64_t> offset) {
    w.u16(entry.tag).u16(entry.type);
    put(w, entry.count, big ? 8 : 4);
    unsigned fieldSize = big ? 8 : 4;
    uint64_t valueBytes = entry.count * unitSize(entry.type);
    // In MM a SHORT 1 becomes 00 01 00 00; written at full field width it would be 00 00 00 01 and
    // read as 0.
    if (entry.field && valueBytes <= fieldSize && entry.count <= 1) {
        // One value in the field: at its start, in its own width, as TIFF keeps it.
        ByteWriter value{w.order, {}};
        put(value, *entry.field, unitSize(entry.type));
        value.data.resize(fieldSize, 0);
        w.raw(value.data);
    } else if (entry.field) {
        put(w, *entry.field, fieldSize);
    } else if (offset) {
        put(w, *offset, fieldSize);
    } else {
        Bytes field = entry.values;
        // Also cuts longer values to the field, so callers without an offset must pass values that
        // fit.
        field.resize(fieldSize, 0);
        w.raw(field);
    }
}

}  // namespace

Bytes checkHeader(Order order, bool big, uint64_t firstIfd) {
    ByteWriter w{order, {}};
    w.raw(order == Order::II ? Bytes{'I', 'I'} : Bytes{'M', 'M'});
    if (big) {
        w.u16(43).u16(8).u16(0);
        put(w, firstIfd, 8);
    } else {
        w.u16(42).u32(static_cast<uint32_t>(firstIfd));
    }
    return w.data;
}

uint64_t ifdStart(const CheckImage& image) {
    return image.ifdAt.value_or(image.big ? 16 : 8);
}

uint64_t stripStart(const CheckImage& image) {
    return valuesEnd(image);
}

namespace {

// The file from offset base on: the whole file when base is 0, else from the
// IFD, without the gigabytes before it that a piece placed far out would need.
Bytes buildFrom(const CheckImage& image, uint64_t base) {
    // base is either 0 or the IFD's offset. Offsets stored in the table stay absolute; only
    // positions in w.data have base subtracted.
    ByteWriter w{image.order, {}};
    if (base == 0) w.data = checkHeader(image.order, image.big, image.firstIfd.value_or(ifdStart(image)));
    w.data.resize(ifdStart(image) - base, 0);
    uint64_t valueAt = valuesStart(image);
    Bytes values;
    put(w, image.entries.size(), image.big ? 8 : 2);
    for (const CheckEntry& entry : image.entries) {
        std::optional<uint64_t> offset;
        // The entry's own values are ignored here, so soundGray can give 0 as a placeholder.
        bool pointsAtStrip = entry.tag == 273 && entry.count == 1 && !entry.field;
        if (pointsAtStrip) {
            offset = stripStart(image);
        } else if (!isInline(image, entry)) {
            offset = valueAt + values.size();
            values.insert(values.end(), entry.values.begin(), entry.values.end());
            if (values.size() % 2 != 0) values.push_back(0);
        }
        // A strip offset that fits the field is stored there, as a SHORT or LONG.
        if (pointsAtStrip) {
            CheckEntry strip = entry;
            strip.field = *offset;
            writeEntry(w, image.big, strip, std::nullopt);
        } else {
            writeEntry(w, image.big, entry, isInline(image, entry) ? std::nullopt : offset);
        }
    }
    put(w, image.next, image.big ? 8 : 4);
    // Fills the odd byte, if any, between table and values, so that valueAt holds.
    w.data.resize(valueAt - base, 0);
    w.raw(values);
    w.raw(image.strip);
    // Later pieces overwrite earlier ones. Gaps are filled with zeros, and the file grows but
    // never shrinks. A piece must not start before base, as the subtraction is unsigned.
    for (const Piece& piece : image.extra) {
        uint64_t at = piece.at - base;
        if (w.data.size() < at + piece.bytes.size()) w.data.resize(at + piece.bytes.size(), 0);
        std::copy(piece.bytes.begin(), piece.bytes.end(), w.data.begin() + static_cast<ptrdiff_t>(at));
    }
    return w.data;
}

}  // namespace

Bytes build(const CheckImage& image) {
    return buildFrom(image, 0);
}

// RATIONALs are written as 4-byte halves and counted in pairs: {72, 1} gives 8 bytes and count 1.
CheckEntry numbers(Order order, uint16_t tag, uint16_t type, const std::vector<uint64_t>& values) {
    ByteWriter w{order, {}};
    unsigned size = type == 5 || type == 10 ? 4 : unitSize(type);
    for (uint64_t value : values) put(w, value, size);
    uint64_t count = type == 5 || type == 10 ? values.size() / 2 : values.size();
    return CheckEntry{tag, type, count, w.data, std::nullopt};
}

CheckEntry text(uint16_t tag, const std::string& value, bool terminated) {
    Bytes bytes(value.begin(), value.end());
    if (terminated) bytes.push_back(0);
    return CheckEntry{tag, 2, bytes.size(), bytes, std::nullopt};
}

CheckEntry pointing(uint16_t tag, uint16_t type, uint64_t count, uint64_t field) {
    return CheckEntry{tag, type, count, {}, field};
}

// Relies on ascending tags: with 256 and 258 present, 257 goes in before 258.
void setEntry(CheckImage& image, const CheckEntry& entry) {
    auto at = std::find_if(image.entries.begin(), image.entries.end(),
                           [&](const CheckEntry& e) { return e.tag >= entry.tag; });
    if (at != image.entries.end() && at->tag == entry.tag) *at = entry;
    else image.entries.insert(at, entry);
}

void removeEntry(CheckImage& image, uint16_t tag) {
    std::erase_if(image.entries, [&](const CheckEntry& e) { return e.tag == tag; });
}

Bytes ifdTable(Order order, bool big, const std::vector<CheckEntry>& entries, uint64_t next) {
    ByteWriter w{order, {}};
    put(w, entries.size(), big ? 8 : 2);
    for (const CheckEntry& entry : entries) writeEntry(w, big, entry, std::nullopt);
    put(w, next, big ? 8 : 4);
    return w.data;
}

// The numbers depend on each other: 8 x 4 pixels of 8 bits make the 32 strip bytes, and 4 rows per
// strip make one strip. In classic form the table ends at 8 + 150 = 158, two RATIONALs follow, and
// the strip starts at 174.
CheckImage soundGray(Order order, bool big) {
    CheckImage image;
    image.order = order;
    image.big = big;
    constexpr uint16_t kShort = 3, kLong = 4, kRational = 5;
    image.entries = {
        numbers(order, 256, kShort, {8}),       numbers(order, 257, kShort, {4}),
        numbers(order, 258, kShort, {8}),       numbers(order, 259, kShort, {1}),
        numbers(order, 262, kShort, {1}),       numbers(order, 273, kLong, {0}),
        numbers(order, 277, kShort, {1}),       numbers(order, 278, kShort, {4}),
        numbers(order, 279, kLong, {32}),       numbers(order, 282, kRational, {72, 1}),
        numbers(order, 283, kRational, {72, 1}), numbers(order, 296, kShort, {2}),
    };
    image.strip = Bytes(32, 0x80);
    return image;
}

// Works only at the offset it was built for, since its table holds absolute offsets.
Piece ifdPiece(const CheckImage& image) {
    return Piece{ifdStart(image), buildFrom(image, ifdStart(image))};
}
