#include "report/code_names.h"

#include <span>

#include "report/text_format.h"
#include "report/texts.h"

namespace {

struct CodeName {
    uint32_t code;
    std::string_view name;
};

constexpr CodeName kCompressionNames[] = {
    {1, texts::kCompressionNone.bytes},
    {2, "CCITT RLE"},
    {3, "CCITT Group 3 FAX"},
    {4, "CCITT Group 4 FAX"},
    {5, texts::kCompressionLzw.bytes},
    {6, texts::kCompressionJpeg.bytes},
    {7, texts::kCompressionJpeg2.bytes},
    {32773, texts::kCompressionPackbits.bytes},
};

constexpr CodeName kPhotometricNames[] = {
    {0, texts::kPhotometricBlackIsZero.bytes},
    {1, texts::kPhotometricWhiteIsZero.bytes},
    {2, texts::kPhotometricRgb.bytes},
    {3, texts::kPhotometricPalette.bytes},
    {4, texts::kPhotometricMask.bytes},
};

constexpr CodeName kResolutionUnitNames[] = {
    {1, "None"},
    {2, "inch"},
    {3, "cm"},
};

std::string_view lookUp(std::span<const CodeName> table, uint32_t code, unsigned valueCount) {
    if (valueCount == 0) return "";
    for (const CodeName& entry : table) {
        if (entry.code == code) return entry.name;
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

char* putMeaningSuffix(char* out, const CapturedValues& captured, unsigned valueCount, uint16_t tag) {
    std::string_view (*name)(uint32_t, unsigned) = nullptr;
    switch (tag) {
        case 259: name = compressionName; break;
        case 262: name = photometricName; break;
        case 296: name = resolutionUnitName; break;
        default: return out;
    }
    out = putText(out, " / ");
    return putText(out, name(captured.slot[0], valueCount));
}
