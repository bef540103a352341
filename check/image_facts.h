// The facts of a file's first page as a person reads them, in the report's
// language: "2,000 × 1,500 px", "3 × 8 bits", "RGB", "LZW", "300 dpi".
#pragma once

#include <string>

#include "platform/language.h"
#include "tiff/structure.h"

struct ImageFactTexts {
    std::string size, bitDepth, photometric, compression, resolution;
};

// Empty texts for a file without a page read.
ImageFactTexts imageFactTexts(const StructureFacts& facts, platform::Language language);

// The name of a Compression or a PhotometricInterpretation code, as TIFF 6.0,
// its Technical Notes and the registered codecs name it; empty when unknown.
std::string_view compressionName(uint64_t code);
std::string_view photometricName(uint64_t code);
