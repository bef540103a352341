/*
 * Maps numeric TIFF codes to display names through one constant table for each coded tag. The
 * three public lookups share one scan and differ only in their table. The suffix writer picks a
 * lookup by tag and appends its result to a report line, in a buffer whose size the compiler
 * checks against the tables.
 */
#include "report/code_names.h"

#include <span>

#include "report/text_format.h"
#include "report/texts.h"
#include "tiff/tag_rules.h"

namespace {

struct CodeName {
    uint32_t code;
    texts::Cp932Text name;
};

// The codes are sparse, jumping from 7 to 32773, so the tables are scanned for a code and not
// indexed by it.
constexpr CodeName kCompressionNames[] = {
    {1, texts::kCompressionNone},
    {2, texts::ascii("CCITT RLE")},
    {3, texts::ascii("CCITT Group 3 FAX")},
    {4, texts::ascii("CCITT Group 4 FAX")},
    {5, texts::kCompressionLzw},
    {6, texts::kCompressionJpeg},
    {7, texts::kCompressionJpeg2},
    {32773, texts::kCompressionPackbits},
};

constexpr CodeName kPhotometricNames[] = {
    {0, texts::kPhotometricBlackIsZero},
    {1, texts::kPhotometricWhiteIsZero},
    {2, texts::kPhotometricRgb},
    {3, texts::kPhotometricPalette},
    {4, texts::kPhotometricMask},
};

// An IFD without this tag keeps 2 in its summary, so its /S row ends in inch.
constexpr CodeName kResolutionUnitNames[] = {
    {1, texts::ascii("None")},
    {2, texts::ascii("inch")},
    {3, texts::ascii("cm")},
};

// Every name, in either form, fits the meaning suffix's room after " / ".
constexpr bool fitsSuffix(std::span<const CodeName> table) {
    for (const CodeName& entry : table) {
        // The 3 is the length of " / ", which leaves a name at most 61 of the 64 bytes.
        if (3 + texts::roomFor(entry.name) > kMeaningSuffixRoom) return false;
    }
    return true;
}
// A new name that is too long stops the build here, since the suffix is written without a check at
// run time. A new table has to be added to this condition.
static_assert(fitsSuffix(kCompressionNames) && fitsSuffix(kPhotometricNames) && fitsSuffix(kResolutionUnitNames));

std::string_view lookUp(std::span<const CodeName> table, uint32_t code, unsigned valueCount) {
    // With no values there is no code to name, so the slot's content must not be looked up.
    if (valueCount == 0) return "";
    for (const CodeName& entry : table) {
        if (entry.code == code) return texts::written(entry.name);
    }
    return "";
}

}  // namespace

std::string_view compressionName(uint32_t code, unsigned valueCount) {
    return lookUp(kCompressionNames, code, valueCount);
}

std::string_view photometricName(uint32_t code, unsigned valueCount) {
    return lookUp(kPhotometricNames, code, valueCount);
}

std::string_view resolutionUnitName(uint32_t code, unsigned valueCount) {
    return lookUp(kResolutionUnitNames, code, valueCount);
}

char* putMeaningSuffix(char* out, const reader::CapturedValues& captured, unsigned valueCount, uint16_t tag) {
    std::string_view (*name)(uint32_t, unsigned) = nullptr;
    switch (tag) {
        case tags::kCompression: name = compressionName; break;
        case tags::kPhotometric: name = photometricName; break;
        case tags::kResolutionUnit: name = resolutionUnitName; break;
        default: return out;
    }
    // The separator goes out before the lookup, so a coded tag whose code has no name, such as
    // compression 9, still ends in " / ".
    out = putText(out, " / ");
    return putText(out, name(captured.slot[0], valueCount));
}
