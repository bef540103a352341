// Fields of one image that contradict each other: each allowed alone, but no
// reader can make one image of them together. One row per rule; each finding
// sits on the field at fault and names the field it disagrees with.
#include <algorithm>

#include "tiff/walk_state.h"

namespace {

using namespace tags;

constexpr uint64_t kAbsent = UINT64_MAX;  // no PhotometricInterpretation to judge
constexpr uint64_t kPalette = 3, kYCbCr = 6, kJpeg = 7;

// What the rules ask of BitsPerSample, read in one pass: an array as long as
// the file allows is not copied.
struct BitsSummary {
    uint64_t first = 1;
    uint64_t differing = 0;  // the first value unlike the one before it; 0: all equal
    bool allOne = true, allJpeg = false, allPredictable = false;  // as for the one bit of no BitsPerSample
};

// The fields the rules read, with the defaults readers assume.
struct ImageFields {
    uint64_t samples = 1;
    BitsSummary bits;
    uint64_t extras = 0;  // ExtraSamples' count
    uint64_t photometric = kAbsent;
    uint64_t compression = 1;
    uint64_t predictor = 1;
    bool allFloat = false;  // every SampleFormat is 3
    bool hasColorMap = false;
    uint64_t colorMapCount = 0;
    bool hasTileWidth = false, hasTileLength = false;
    uint64_t tileSide = 0;  // of the one present
};

// The field at fault, its value, and the tag it disagrees with.
struct Conflict {
    uint16_t tag = 0;
    uint64_t value = 0;
    uint16_t against = 0;
};

BitsSummary summarizeBits(Walk& walk, const DecodedEntry* entry) {
    BitsSummary bits;
    if (entry == nullptr || !entryIntegers(walk, *entry, walk.numbers) || walk.numbers.empty()) return bits;
    bits.first = walk.numbers[0];
    bits.allJpeg = bits.allPredictable = true;
    for (size_t i = 0; i < walk.numbers.size(); ++i) {
        uint64_t b = walk.numbers[i];
        if (bits.differing == 0 && i > 0 && b != walk.numbers[i - 1]) bits.differing = b;
        bits.allOne = bits.allOne && b == 1;
        bits.allJpeg = bits.allJpeg && (b == 8 || b == 12);
        // Horizontal differencing as libtiff does it.
        bits.allPredictable = bits.allPredictable && (b == 8 || b == 16 || b == 32 || b == 64);
    }
    return bits;
}

bool allFloat(Walk& walk, const DecodedEntry* entry) {
    if (entry == nullptr || !entryIntegers(walk, *entry, walk.numbers) || walk.numbers.empty()) return false;
    return std::all_of(walk.numbers.begin(), walk.numbers.end(), [](uint64_t format) { return format == 3; });
}

ImageFields readFields(Walk& walk) {
    ImageFields fields;
    fields.samples = firstInteger(walk, findEntry(walk, kSamplesPerPixel), 1);
    fields.bits = summarizeBits(walk, findEntry(walk, kBitsPerSample));
    if (const DecodedEntry* extras = findEntry(walk, kExtraSamples)) fields.extras = extras->count;
    fields.photometric = firstInteger(walk, findEntry(walk, kPhotometric), kAbsent);
    fields.compression = firstInteger(walk, findEntry(walk, kCompression), 1);
    fields.predictor = firstInteger(walk, findEntry(walk, kPredictor), 1);
    fields.allFloat = allFloat(walk, findEntry(walk, kSampleFormat));
    const DecodedEntry* colorMap = findEntry(walk, kColorMap);
    fields.hasColorMap = colorMap != nullptr;
    fields.colorMapCount = colorMap != nullptr ? colorMap->count : 0;
    fields.hasTileWidth = walk.seenTags.test(kTileWidth);
    fields.hasTileLength = walk.seenTags.test(kTileLength);
    fields.tileSide = firstInteger(walk, findEntry(walk, fields.hasTileWidth ? kTileWidth : kTileLength), 0);
    return fields;
}

// The colour channels (samples less ExtraSamples) a photometric
// interpretation has: fewest and most; 0 and 0 for one not judged here
// (Separated takes its inks from InkSet and NumberOfInks, CFA from its pattern).
std::pair<uint64_t, uint64_t> channelsOf(uint64_t photometric) {
    switch (photometric) {
        case 0: case 1: case 3: case 4: case 32844: return {1, 1};   // gray, palette, mask, LogL
        case 2: case 6: case 32845: return {3, 3};                   // RGB, YCbCr, LogLuv
        case 8: case 9: case 10: return {1, 3};                      // L*a*b*: L alone, or L, a and b
        default: return {0, 0};
    }
}

bool extrasLeaveNoChannel(const ImageFields& f, Conflict& c) {
    if (f.extras == 0 || f.extras < f.samples) return false;
    c = {kExtraSamples, f.extras, kSamplesPerPixel};
    return true;
}

bool photometricAgainstChannels(const ImageFields& f, Conflict& c) {
    auto [fewest, most] = channelsOf(f.photometric);
    if (fewest == 0 || f.extras >= f.samples) return false;
    uint64_t channels = f.samples - f.extras;
    if (channels >= fewest && channels <= most) return false;
    c = {kPhotometric, f.photometric, kSamplesPerPixel};
    return true;
}

bool paletteWithoutColorMap(const ImageFields& f, Conflict& c) {
    if (f.photometric != kPalette || f.hasColorMap) return false;
    c = {kPhotometric, f.photometric, kColorMap};
    return true;
}

bool colorMapWithoutPalette(const ImageFields& f, Conflict& c) {
    if (!f.hasColorMap || f.photometric == kAbsent || f.photometric == kPalette) return false;
    c = {kColorMap, f.colorMapCount, kPhotometric};
    return true;
}

// Three colours of 2^BitsPerSample entries each.
bool colorMapSize(const ImageFields& f, Conflict& c) {
    if (!f.hasColorMap || f.photometric != kPalette) return false;
    uint64_t bits = f.bits.first;
    if (bits < 32 && f.colorMapCount == (uint64_t{3} << bits)) return false;
    c = {kColorMap, f.colorMapCount, kBitsPerSample};
    return true;
}

// Floating-point prediction works on floating-point samples only.
bool floatPredictorOnIntegers(const ImageFields& f, Conflict& c) {
    if (f.predictor != 3 || f.allFloat) return false;
    c = {kPredictor, f.predictor, kSampleFormat};
    return true;
}

// Horizontal differencing as libtiff does it: samples of 8, 16, 32 or 64 bits.
bool differencingBits(const ImageFields& f, Conflict& c) {
    if (f.predictor != 2 || f.bits.allPredictable) return false;
    c = {kPredictor, f.predictor, kBitsPerSample};
    return true;
}

// Fax coding (modified Huffman, T.4, T.6, and the word-aligned form): one
// sample of one bit.
bool faxNotBilevel(const ImageFields& f, Conflict& c) {
    bool fax = f.compression == 2 || f.compression == 3 || f.compression == 4 || f.compression == 32771;
    if (!fax) return false;
    if (f.samples != 1) {
        c = {kCompression, f.compression, kSamplesPerPixel};
        return true;
    }
    if (f.bits.allOne) return false;
    c = {kCompression, f.compression, kBitsPerSample};
    return true;
}

bool jpegBits(const ImageFields& f, Conflict& c) {
    if (f.compression != kJpeg || f.bits.allJpeg) return false;
    c = {kCompression, f.compression, kBitsPerSample};
    return true;
}

bool tileWithoutItsOtherSide(const ImageFields& f, Conflict& c) {
    if (f.hasTileWidth == f.hasTileLength) return false;
    uint16_t present = f.hasTileWidth ? kTileWidth : kTileLength;
    c = {present, f.tileSide, f.hasTileWidth ? kTileLength : kTileWidth};
    return true;
}

// Samples of one size where the coding works on one size for all: YCbCr,
// JPEG, and prediction.
bool unequalBits(const ImageFields& f, Conflict& c) {
    uint16_t needsEqual = f.photometric == kYCbCr   ? kPhotometric
                          : f.compression == kJpeg  ? kCompression
                          : f.predictor == 2 || f.predictor == 3 ? kPredictor
                                                                 : 0;
    if (needsEqual == 0 || f.bits.differing == 0) return false;
    c = {kBitsPerSample, f.bits.differing, needsEqual};
    return true;
}

using Rule = bool (*)(const ImageFields&, Conflict&);
constexpr Rule kRules[] = {
    extrasLeaveNoChannel, photometricAgainstChannels, paletteWithoutColorMap, colorMapWithoutPalette,
    colorMapSize,         floatPredictorOnIntegers,   differencingBits,       faxNotBilevel,
    jpegBits,             tileWithoutItsOtherSide,    unequalBits,
};

}  // namespace

void checkFieldConflicts(Walk& walk, uint32_t index) {
    ImageFields fields = readFields(walk);
    for (Rule rule : kRules) {
        Conflict conflict;
        if (!rule(fields, conflict)) continue;
        const DecodedEntry* entry = findEntry(walk, conflict.tag);
        if (entry == nullptr) continue;
        Finding finding = entryFinding(walk, FindingId::FieldConflict, index, *entry);
        finding.detail[0] = conflict.value;
        finding.detail[1] = conflict.against;
        addFinding(walk, index, finding);
    }
}
