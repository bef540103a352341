// One stored value read as the number its field type says it is: signed where
// the type is, RATIONAL as its two parts, FLOAT and DOUBLE from their IEEE bits.
// Every writer and rule takes values from here, so no front end decodes bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "tiff/byte_view.h"
#include "tiff/tag_rules.h"

enum class ValueKind : uint8_t { Unsigned, Signed, Real, Ratio, SignedRatio };

struct TypedValue {
    ValueKind kind = ValueKind::Unsigned;
    uint64_t unsignedValue = 0;                     // Unsigned; Ratio's parts below
    int64_t signedValue = 0;                        // Signed
    double real = 0;                                // Real
    int64_t numerator = 0, denominator = 0;         // Ratio (0..2^32-1) and SignedRatio

    // The value as one number; a ratio with denominator 0 gives an infinity or NaN.
    double asNumber() const {
        switch (kind) {
            case ValueKind::Unsigned: return static_cast<double>(unsignedValue);
            case ValueKind::Signed: return static_cast<double>(signedValue);
            case ValueKind::Real: return real;
            case ValueKind::Ratio:
            case ValueKind::SignedRatio: return static_cast<double>(numerator) / static_cast<double>(denominator);
        }
        return 0;
    }
};

// The value of a field type whose values are unit bytes long, at bytes (which
// hold at least unit bytes). Types without a sign or a fraction, unnamed ones
// among them, read as unsigned integers of their width.
inline TypedValue typedValue(uint16_t type, unsigned unit, bool bigEndian, const uint8_t* bytes) {
    TypedValue value;
    switch (type) {
        case kTypeSbyte: value.kind = ValueKind::Signed; value.signedValue = static_cast<int8_t>(bytes[0]); break;
        case kTypeSshort:
            value.kind = ValueKind::Signed;
            value.signedValue = static_cast<int16_t>(load16(bigEndian, bytes));
            break;
        case kTypeSlong:
            value.kind = ValueKind::Signed;
            value.signedValue = static_cast<int32_t>(load32(bigEndian, bytes));
            break;
        case kTypeSlong8:
            value.kind = ValueKind::Signed;
            value.signedValue = static_cast<int64_t>(load64(bigEndian, bytes));
            break;
        case kTypeRational:
            value.kind = ValueKind::Ratio;
            value.numerator = load32(bigEndian, bytes);
            value.denominator = load32(bigEndian, bytes + 4);
            break;
        case kTypeSrational:
            value.kind = ValueKind::SignedRatio;
            value.numerator = static_cast<int32_t>(load32(bigEndian, bytes));
            value.denominator = static_cast<int32_t>(load32(bigEndian, bytes + 4));
            break;
        case kTypeFloat: {
            uint32_t bits = load32(bigEndian, bytes);
            float real;
            std::memcpy(&real, &bits, sizeof real);
            value.kind = ValueKind::Real;
            value.real = real;
            break;
        }
        case kTypeDouble: {
            uint64_t bits = load64(bigEndian, bytes);
            value.kind = ValueKind::Real;
            std::memcpy(&value.real, &bits, sizeof value.real);
            break;
        }
        default: value.unsignedValue = loadUnsigned(bigEndian, bytes, unit);
    }
    return value;
}
