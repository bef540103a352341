#include "tiff/tables.h"

namespace {

struct TagName {
    uint16_t tag;
    std::string_view name;
};

// Baseline TIFF 6.0 tags, under the short names the report column has room for.
constexpr TagName kTagNames[] = {
    {254, "NewSubfileType"},    {256, "ImageWidth"},
    {257, "ImageLength"},       {258, "BitsPerSample"},
    {259, "Compression"},       {262, "Photometric."},
    {263, "Thresholding"},      {264, "CellWidth"},
    {265, "CellLength"},        {266, "FillOrder"},
    {270, "ImageDescription"},  {271, "Make"},
    {272, "Model"},             {273, "StripOffsets"},
    {274, "Orientation"},       {277, "SamplesPerPixel"},
    {278, "RowsPerStrip"},      {279, "StripByteCounts"},
    {280, "MinSampleValue"},    {281, "MaxSampleValue"},
    {282, "XResolution"},       {283, "YResolution"},
    {284, "PlanarConfig."},     {290, "GrayResponseUnit"},
    {291, "GrayResponseCurve"}, {296, "ResolutionUnit"},
    {305, "Software"},          {306, "DateTime"},
    {315, "Artist"},            {316, "HostComputer"},
    {317, "prediction scheme w/ LZW"},
    {320, "ColorMap"},          {338, "ExtraSamples"},
    {33432, "Copyright"},
};

// The baseline tags from 254 to 338 are looked up by index: a report names
// every entry, and most entries carry one of them.
constexpr uint16_t kIndexedFirst = 254;
constexpr uint16_t kIndexedLast = 338;

struct TagIndex {
    uint8_t slot[kIndexedLast - kIndexedFirst + 1];  // position in kTagNames + 1; 0 for no name
    constexpr TagIndex() : slot() {
        for (size_t i = 0; i < std::size(kTagNames); ++i) {
            uint16_t tag = kTagNames[i].tag;
            if (tag >= kIndexedFirst && tag <= kIndexedLast) slot[tag - kIndexedFirst] = static_cast<uint8_t>(i + 1);
        }
    }
};
constexpr TagIndex kTagIndex;

struct FieldType {
    std::string_view name;
    unsigned unitSize;
};

// Indexed by type code; code 0 and codes past the table have no name.
constexpr FieldType kFieldTypes[] = {
    {"", 0},         {"BYTE", 1},   {"ASCII", 1},     {"SHORT", 2}, {"LONG", 4},
    {"RATIONAL", 8}, {"SBYTE", 1},  {"UNDEFINED", 1}, {"SSHORT", 2}, {"SLONG", 4},
    {"SRATIONAL", 8}, {"FLOAT", 4}, {"DOUBLE", 8},
};

}  // namespace

std::string_view tagName(uint16_t tag) {
    uint32_t index = uint32_t{tag} - kIndexedFirst;
    if (index < std::size(kTagIndex.slot)) {
        uint8_t slot = kTagIndex.slot[index];
        return slot == 0 ? std::string_view("") : kTagNames[slot - 1].name;
    }
    for (const TagName& entry : kTagNames) {
        if (entry.tag == tag) return entry.name;
    }
    return "";
}

std::string_view typeName(uint16_t typeCode, unsigned* unitSize) {
    const FieldType& type = typeCode < std::size(kFieldTypes) ? kFieldTypes[typeCode] : kFieldTypes[0];
    if (unitSize != nullptr) *unitSize = type.unitSize;
    return type.name;
}
