// What both programs know of TIFF field types and tags: one row per type, one
// row per known tag with its name, the name pagelens's report gives it, the
// types and counts it may have, whether an image needs it, and what its values
// point at. A tag or type the code refers to is named once, below; adding a
// known tag is adding its row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tiff/findings.h"

inline constexpr uint16_t kTypeByte = 1, kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4, kTypeRational = 5,
                          kTypeSbyte = 6, kTypeUndefined = 7, kTypeSshort = 8, kTypeSlong = 9,
                          kTypeSrational = 10, kTypeFloat = 11, kTypeDouble = 12, kTypeIfd = 13,
                          kTypeLong8 = 16, kTypeSlong8 = 17, kTypeIfd8 = 18;

// Where a field type is defined: TIFF 6.0 itself, the IFD type of its
// supplement (classic files may use it), or BigTIFF (BigTIFF files only).
enum class TypeFrom : uint8_t { Tiff6, Supplement, BigTiff };

// size 0: not a type of this kind of file.
struct FieldType {
    uint16_t code;
    std::string_view name;
    unsigned size;
    TypeFrom from = TypeFrom::Tiff6;
};

// The field type of a code as the structure check reads it; a code no reader
// knows, or a BigTIFF-only code in a classic file, has size 0 and the empty name.
FieldType fieldType(uint16_t code, bool bigTiff);
// The same for pagelens's report, which knows the types of TIFF 6.0 only.
FieldType tiff6Type(uint16_t code);

// The tags the code refers to by name.
namespace tags {
inline constexpr uint16_t kNewSubfileType = 254, kImageWidth = 256, kImageLength = 257, kBitsPerSample = 258,
                          kCompression = 259, kPhotometric = 262, kStripOffsets = 273, kSamplesPerPixel = 277,
                          kRowsPerStrip = 278, kStripByteCounts = 279, kXResolution = 282, kYResolution = 283,
                          kPlanarConfiguration = 284, kResolutionUnit = 296, kPredictor = 317, kColorMap = 320,
                          kTileWidth = 322, kTileLength = 323, kTileOffsets = 324, kTileByteCounts = 325,
                          kSubIfds = 330, kExtraSamples = 338, kSampleFormat = 339, kJpegData = 513,
                          kJpegDataLength = 514, kYCbCrSubSampling = 530, kExifIfd = 34665, kGpsIfd = 34853,
                          kInteropIfd = 40965;
}  // namespace tags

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
    Codes,         // every value is one of TagRule::codes
    Flags,         // every set bit is one of TagRule::codes (each a single bit)
    Resolution,    // a RATIONAL with neither part 0
};

// The name pagelens's detailed report gives a tag: none (its column stays
// blank), the tag's own, or another that its fixed layout has.
struct ReportName {
    std::string_view other;
    bool own = false;
};
inline constexpr ReportName kNotReported{}, kOwnName{{}, true};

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
    ReportName report = kNotReported;
    std::span<const uint32_t> codes = {};  // the values or bits Codes and Flags allow
};

// The rule of a known tag, or nullptr.
const TagRule* findTagRule(TagSpace space, uint16_t tag);

// The rule of a known tag by its name ("XResolution"), or nullptr.
const TagRule* findTagRuleNamed(TagSpace space, std::string_view name);

// The tag's name in its space; "" for an unknown tag.
std::string_view knownTagName(TagSpace space, uint16_t tag);
// The name of an image tag in pagelens's detailed report; "" for none.
std::string_view reportTagName(uint16_t tag);

// The rows of the image tags whose Need is not None, for the check of missing
// tags; strip and tile offsets and byte counts are left to the image check,
// which knows which of them the image needs.
std::span<const TagRule* const> neededImageTags();
