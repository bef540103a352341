// What the structure check knows of TIFF field types and tags: one row per type,
// one row per known tag with its name, the types and counts it may have, whether
// an image needs it, and what its values point at.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tiff/findings.h"

// Field types, TIFF 6.0 and BigTIFF. size 0: not a type of this kind of file.
struct FieldType {
    uint16_t code;
    std::string_view name;
    unsigned size;
};

// The field type of a code; a code no reader knows, or a BigTIFF-only code in a
// classic file, has size 0 and the empty name.
FieldType fieldType(uint16_t code, bool bigTiff);

inline constexpr uint16_t kTypeByte = 1, kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4, kTypeRational = 5,
                          kTypeSbyte = 6, kTypeUndefined = 7, kTypeSshort = 8, kTypeSlong = 9,
                          kTypeSrational = 10, kTypeFloat = 11, kTypeDouble = 12, kTypeIfd = 13,
                          kTypeLong8 = 16, kTypeSlong8 = 17, kTypeIfd8 = 18;

// Which numbering a directory's tags follow: the GPS and Interop directories
// reuse small numbers; Exif tags share the numbers of the image tags.
enum class TagSpace : uint8_t { Image, Gps, Interop };

enum class CountRule : uint8_t {
    Any,        // any count
    Exactly,    // exactly TagRule::count
    PerSample,  // SamplesPerPixel values
};

// How much an image IFD suffers without the tag: the severity of its
// tag-missing finding, lowered to a warning where readers cope (they assume a
// default).
enum class Need : uint8_t { None, Warning, Error };

inline Severity missingSeverity(Need need) {
    return need == Need::Warning ? Severity::Warning : Severity::Error;
}

// What the values of a tag point at.
enum class Points : uint8_t {
    Nothing,
    SubIfds,
    ExifIfd,
    GpsIfd,
    InteropIfd,
    StripOffsets,
    StripByteCounts,
    TileOffsets,
    TileByteCounts,
    JpegData,        // JPEGInterchangeFormat, with its length in JPEGInterchangeFormatLength
    JpegDataLength,
};

// What a definition says of the values themselves.
enum class ValueRule : uint8_t {
    Unchecked,
    NotZero,       // the value may not be 0
    NoneZero,      // no value may be 0
    MultipleOf16,  // a tile size: a multiple of 16, not 0
    DateTime,      // "YYYY:MM:DD HH:MM:SS"
};

struct TagRule {
    TagSpace space;
    uint16_t tag;
    std::string_view name;
    uint32_t types;  // bit (1 << type code) for every type allowed; 0 allows any
    CountRule countRule;
    uint32_t count;
    Need need;
    Points points;
    ValueRule values = ValueRule::Unchecked;
};

// The rule of a known tag, or nullptr.
const TagRule* findTagRule(TagSpace space, uint16_t tag);

// The tag's name in its space; "" for an unknown tag.
std::string_view knownTagName(TagSpace space, uint16_t tag);

// The rows of the image tags whose Need is not None, for the check of missing
// tags; strip and tile offsets and byte counts are left to the image check,
// which knows which of them the image needs.
std::span<const TagRule* const> neededImageTags();
