// The pages of a file and the facts of its first page, taken from the entries
// of each IFD of the chain while they are at hand.
#include <algorithm>

#include "tiff/walk_state.h"

namespace {

using namespace tags;

// NewSubfileType: bit 0 a reduced-resolution version of another image, bit 2
// a transparency mask of another image; neither is a page of its own.
constexpr uint64_t kNotAPage = 0x1 | 0x4;

// A RATIONAL's numerator and denominator; false unless the entry is one.
bool rational(Walk& walk, const DecodedEntry* entry, uint64_t (&out)[2]) {
    if (entry == nullptr || entry->type != kTypeRational || entry->count == 0) return false;
    std::span<const uint8_t> value = entryValues(walk, *entry, 1, walk.valueScratch);
    if (value.size() < 8) return false;
    out[0] = load32(walk.big, value.data());
    out[1] = load32(walk.big, value.data() + 4);
    return true;
}

}  // namespace

void summarizePage(Walk& walk, uint32_t index) {
    if ((firstInteger(walk, findEntry(walk, kNewSubfileType), 0) & kNotAPage) != 0) return;
    walk.facts.pages += 1;
    ImageSummary& page = walk.facts.firstPage;
    if (page.present) return;
    page.present = true;
    page.ifd = index;
    page.width = firstInteger(walk, findEntry(walk, kImageWidth), 0);
    page.length = firstInteger(walk, findEntry(walk, kImageLength), 0);
    page.samplesPerPixel = firstInteger(walk, findEntry(walk, kSamplesPerPixel), 1);
    if (const DecodedEntry* bits = findEntry(walk, kBitsPerSample); bits != nullptr && bits->count > 0 &&
                                                                    bits->unit != 0) {
        std::span<const uint8_t> values = entryValues(walk, *bits, kSummaryBits, walk.valueScratch);
        page.bitsKept = std::min<uint64_t>(values.size() / bits->unit, kSummaryBits);
        for (uint64_t i = 0; i < page.bitsKept; ++i) {
            page.bits[i] = loadUnsigned(walk.big, values.data() + i * bits->unit, bits->unit);
        }
        if (page.bitsKept == 0) page.bitsKept = 1;  // values that could not be read: the default
    }
    page.compression = firstInteger(walk, findEntry(walk, kCompression), 1);
    if (const DecodedEntry* photometric = findEntry(walk, kPhotometric)) {
        page.hasPhotometric = true;
        page.photometric = firstInteger(walk, photometric, 0);
    }
    page.hasResolution = rational(walk, findEntry(walk, kXResolution), page.xResolution) &&
                         rational(walk, findEntry(walk, kYResolution), page.yResolution);
    page.resolutionUnit = firstInteger(walk, findEntry(walk, kResolutionUnit), 2);
}
