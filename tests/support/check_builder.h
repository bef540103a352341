// Builds classic TIFF and BigTIFF files for the structure checker's tests: one
// image IFD whose values and strip are laid out after it without a gap, and
// pieces placed at given offsets for everything a defect needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/tiff_builder.h"

struct CheckEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint64_t count = 0;
    Bytes values;                       // in the file's byte order
    std::optional<uint64_t> field;      // the value-or-offset field as given; values then ignored
};

struct Piece {
    uint64_t at = 0;
    Bytes bytes;
};

struct CheckImage {
    Order order = Order::II;
    bool big = false;                   // BigTIFF: version 43, 8-byte counts and offsets, 20-byte entries
    std::optional<uint64_t> firstIfd;   // the header's pointer; default: where the IFD is
    std::optional<uint64_t> ifdAt;      // where IFD0 goes; default: right after the header
    std::vector<CheckEntry> entries;    // of IFD0, kept in the order given
    uint64_t next = 0;
    Bytes strip;                        // after the values; a StripOffsets of one value points at it
                                        // unless its field is given
    std::vector<Piece> extra;           // anywhere, over or after the rest
};

Bytes build(const CheckImage& image);

// Where build places the IFD, its out-of-line values (from the next even
// offset after the table) and the strip.
uint64_t ifdStart(const CheckImage& image);
uint64_t stripStart(const CheckImage& image);

// An 8 x 4 gray image, one uncompressed strip, resolutions 72/1: no finding at all.
CheckImage soundGray(Order order, bool big);

// Encodes unsigned values of a type (BYTE to LONG8, RATIONAL as numerator, denominator pairs).
CheckEntry numbers(Order order, uint16_t tag, uint16_t type, const std::vector<uint64_t>& values);
// ASCII text; a NUL is added unless terminated is false.
CheckEntry text(uint16_t tag, const std::string& value, bool terminated = true);
// An entry whose value-or-offset field is given as is.
CheckEntry pointing(uint16_t tag, uint16_t type, uint64_t count, uint64_t field);

// Replaces the entry with the same tag, or inserts it in tag order.
void setEntry(CheckImage& image, const CheckEntry& entry);
void removeEntry(CheckImage& image, uint16_t tag);

// A whole IFD table at a given offset (values inline or given fields only).
Bytes ifdTable(Order order, bool big, const std::vector<CheckEntry>& entries, uint64_t next);

// The IFD of an image built with ifdAt set, and everything after it: a piece
// to place in another file at that offset.
Piece ifdPiece(const CheckImage& image);

// The header alone.
Bytes checkHeader(Order order, bool big, uint64_t firstIfd);
