/*
 * Turns the numbers kept for a file's first page into short texts for display. imageFactTexts
 * drives the work: it returns empty texts when no page is present, and otherwise fills them from
 * patterns in the chosen language and from the two code tables. A code without a row falls back to
 * its number. The table lookups can also be called on their own, and nothing here keeps state
 * between calls.
 */
#include "check/image_facts.h"

#include <cstdio>

#include "check/html_texts.h"
#include "check/text_pattern.h"

namespace {

namespace t = html_texts;

// One row of a code table. The names are literals, so a view of one stays valid for the whole run.
struct CodeName {
    uint64_t code;
    std::string_view name;
};

// Compression: TIFF 6.0, the Technical Notes, and the codes libtiff and GDAL
// write for the newer codecs.
constexpr CodeName kCompressions[] = {
    {2, "CCITT RLE"},  {3, "CCITT G3"},  {4, "CCITT G4"}, {5, "LZW"},       {6, "old-style JPEG"},
    {7, "JPEG"},       {8, "Deflate"},   {9, "JBIG B&W"}, {10, "JBIG color"}, {32766, "NeXT"},
    {32771, "CCITT RLEW"}, {32773, "PackBits"}, {32809, "ThunderScan"}, {32946, "Deflate"},
    {34661, "JBIG"},   {34712, "JPEG 2000"}, {34887, "LERC"}, {34925, "LZMA"}, {50000, "Zstandard"},
    {50001, "WebP"},   {50002, "JPEG XL"}, {52546, "JPEG XL"},
};

constexpr CodeName kPhotometrics[] = {
    {0, "WhiteIsZero"}, {1, "BlackIsZero"}, {2, "RGB"},     {3, "Palette"},   {4, "Mask"},
    {5, "CMYK"},        {6, "YCbCr"},       {8, "CIELab"},  {9, "ICCLab"},    {10, "ITULab"},
    {32803, "CFA"},     {32844, "LogL"},    {32845, "LogLuv"}, {34892, "LinearRaw"},
};

// Scans from the top and returns the first match; an empty view means that the code has no row.
std::string_view lookUp(std::span<const CodeName> table, uint64_t code) {
    for (const CodeName& row : table) {
        if (row.code == code) return row.name;
    }
    return {};
}

// A code by its name, or by its number where it has none.
std::string codeText(std::string_view name, uint64_t code) {
    if (!name.empty()) return std::string(name);
    std::string text;
    appendPattern(text, "%llu", {code});
    return text;
}

// A resolution to a tenth, without ".0" when whole.
std::string number(double value) {
    // Wide enough for the largest value: a 64-bit numerator over 1, times 2.54, is about 4.7e19,
    // which is 20 digits before the point.
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.1f", value);
    std::string text = digits;
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

std::string resolutionText(const ImageSummary& page, platform::Language language) {
    // A zero denominator leaves the text empty instead of dividing by zero.
    if (!page.hasResolution || page.xResolution[1] == 0 || page.yResolution[1] == 0) return {};
    // Centimetres become inches, so that every resolution reads as dpi.
    const double scale = page.resolutionUnit == 3 ? 2.54 : 1.0;
    const std::string x = number(static_cast<double>(page.xResolution[0]) / static_cast<double>(page.xResolution[1]) * scale);
    const std::string y = number(static_cast<double>(page.yResolution[0]) / static_cast<double>(page.yResolution[1]) * scale);
    // Compared after rounding, so 300 and 300.04 read as a single "300". With unit 3, a ratio of
    // 118/1 becomes 299.72 and reads "299.7 dpi".
    const std::string both = x == y ? x : x + " × " + y;
    if (page.resolutionUnit == 2 || page.resolutionUnit == 3) return both + " dpi";
    std::string text;
    appendPattern(text, t::textIn(t::kNoUnit, language), {both});
    return text;
}

std::string bitDepthText(const ImageSummary& page, platform::Language language) {
    if (page.samplesPerPixel == 1 && page.bits[0] == 1) return std::string(t::textIn(t::kOneBit, language));
    bool alike = true;
    for (uint64_t i = 1; i < page.bitsKept; ++i) alike = alike && page.bits[i] == page.bits[0];
    std::string depth;
    // Three samples of 8 bits read "3 × 8", while 5, 6, 5 are listed one by one, as is a single
    // sample. The comparison covers just the kept values, so a page with more samples than were
    // kept takes the short form when those agree.
    if (page.samplesPerPixel > 1 && alike) {
        appendPattern(depth, "%llu × %llu", {page.samplesPerPixel, page.bits[0]});
    } else {
        for (uint64_t i = 0; i < page.bitsKept; ++i) {
            if (i > 0) depth += ", ";
            appendPattern(depth, "%llu", {page.bits[i]});
        }
        if (page.bitsKept < page.samplesPerPixel) depth += ", ...";
    }
    std::string text;
    appendPattern(text, t::textIn(t::kBits, language), {depth});
    return text;
}

}  // namespace

// Code 1 has no row and gives an empty name here; imageFactTexts words it in the report's
// language.
std::string_view compressionName(uint64_t code) {
    return lookUp(kCompressions, code);
}

std::string_view photometricName(uint64_t code) {
    return lookUp(kPhotometrics, code);
}

ImageFactTexts imageFactTexts(const StructureFacts& facts, platform::Language language) {
    const ImageSummary& page = facts.firstPage;
    ImageFactTexts texts;
    if (!page.present) return texts;
    appendPattern(texts.size, t::textIn(t::kPixels, language), {page.width, page.length});
    texts.bitDepth = bitDepthText(page, language);
    if (page.hasPhotometric) texts.photometric = codeText(photometricName(page.photometric), page.photometric);
    texts.compression = page.compression == 1 ? std::string(t::textIn(t::kUncompressed, language))
                                              : codeText(compressionName(page.compression), page.compression);
    texts.resolution = resolutionText(page, language);
    return texts;
}
