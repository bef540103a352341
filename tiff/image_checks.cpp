// The image of an image IFD: the tags a reader needs to find it, and its strips
// or tiles: their number against the image size, and the bytes each claims.
#include <algorithm>

#include "tiff/checked_math.h"
#include "tiff/walk_state.h"

namespace {

using namespace tags;

constexpr uint64_t kUncompressed = 1, kPlanesSeparate = 2, kYCbCr = 6;

uint64_t ceilDiv(uint64_t a, uint64_t b) {
    return a / b + (a % b != 0 ? 1 : 0);
}

void addMissing(Walk& walk, uint32_t index, const TagRule& rule) {
    Finding finding = makeFinding(FindingId::TagMissing);
    finding.severity = missingSeverity(rule.need);
    finding.offset = walk.facts.ifds[index].offset;
    finding.ifd = walk.facts.ifds[index].name;
    finding.hasIfd = true;
    finding.hasTag = true;
    finding.tag = rule.tag;
    addFinding(walk, index, finding);
}

// What the image size says of its strips or tiles.
struct Layout {
    bool tiled = false;
    uint64_t width = 0, length = 0;
    uint64_t pieceWidth = 0, pieceLength = 0;  // a tile, or the image width and RowsPerStrip
    uint64_t perPlane = 0;                     // strips or tiles in one plane
    uint64_t planes = 1;
    uint64_t expected = 0;                     // 0: not known
    std::vector<uint64_t> bitsPerPlane;        // bits of one pixel in each plane; empty: size unknown
    uint64_t chromaWidth = 1, chromaLength = 1;  // YCbCr: pixels of one block of luma samples
    uint64_t chromaSampleBits = 0;               // YCbCr: bits of each sample, as the first BitsPerSample
};

// YCbCrSubSampling, 2 and 2 when absent. False when the piece size cannot be
// told: planes apart, not three samples, or factors other than 1, 2 or 4 with
// the vertical one no larger than the horizontal.
bool readChromaBlock(Walk& walk, Layout& layout, uint64_t samples, bool separate) {
    uint64_t horizontal = 2, vertical = 2;
    if (const DecodedEntry* subsampling = findEntry(walk, kYCbCrSubSampling)) {
        if (!entryIntegers(walk, *subsampling, walk.numbers) || walk.numbers.size() != 2) return false;
        horizontal = walk.numbers[0];
        vertical = walk.numbers[1];
    }
    auto allowed = [](uint64_t factor) { return factor == 1 || factor == 2 || factor == 4; };
    if (separate || samples != 3 || !allowed(horizontal) || !allowed(vertical) || vertical > horizontal) return false;
    layout.chromaWidth = horizontal;
    layout.chromaLength = vertical;
    return true;
}

Layout imageLayout(Walk& walk, bool tiled) {
    Layout layout;
    layout.tiled = tiled;
    layout.width = firstInteger(walk, findEntry(walk, kImageWidth), 0);
    layout.length = firstInteger(walk, findEntry(walk, kImageLength), 0);
    uint64_t samples = firstInteger(walk, findEntry(walk, kSamplesPerPixel), 1);
    bool separate = firstInteger(walk, findEntry(walk, kPlanarConfiguration), 1) == kPlanesSeparate;
    layout.planes = separate ? samples : 1;
    if (tiled) {
        layout.pieceWidth = firstInteger(walk, findEntry(walk, kTileWidth), 0);
        layout.pieceLength = firstInteger(walk, findEntry(walk, kTileLength), 0);
    } else {
        layout.pieceWidth = layout.width;
        layout.pieceLength = std::min(firstInteger(walk, findEntry(walk, kRowsPerStrip), UINT32_MAX), layout.length);
    }
    if (layout.width == 0 || layout.length == 0 || layout.pieceWidth == 0 || layout.pieceLength == 0 ||
        samples == 0 || samples > UINT16_MAX) {
        return layout;  // each zero has its own finding; no count can be expected
    }
    layout.perPlane =
        saturatingMul(ceilDiv(layout.width, layout.pieceWidth), ceilDiv(layout.length, layout.pieceLength));
    layout.expected = saturatingMul(layout.perPlane, layout.planes);

    // The size of an uncompressed piece is known from its pixels alone, or for
    // YCbCr with its chroma subsampling as libtiff lays the blocks out.
    if (firstInteger(walk, findEntry(walk, kCompression), 1) != kUncompressed) return layout;
    if (firstInteger(walk, findEntry(walk, kPhotometric), 0) == kYCbCr &&
        !readChromaBlock(walk, layout, samples, separate)) {
        return layout;
    }
    std::vector<uint64_t> bits(samples, 1);
    const DecodedEntry* bitsEntry = findEntry(walk, kBitsPerSample);
    if (bitsEntry != nullptr && entryIntegers(walk, *bitsEntry, walk.numbers) && !walk.numbers.empty()) {
        // A single value serves every sample, as readers take it.
        for (size_t s = 0; s < bits.size(); ++s) bits[s] = walk.numbers[std::min(s, walk.numbers.size() - 1)];
    }
    layout.chromaSampleBits = bits[0];
    if (separate) {
        layout.bitsPerPlane = bits;
    } else {
        // BigTIFF's LONG8 values can sum past 64 bits: a sum that saturates
        // needs more bytes than any file holds, where one that wrapped could
        // come out as the very size of a short strip.
        uint64_t sum = 0;
        for (uint64_t b : bits) sum = saturatingAdd(sum, b);
        layout.bitsPerPlane = {sum};
    }
    return layout;
}

// Bytes that piece k needs uncompressed, or 0 when that is not known.
uint64_t neededBytes(const Layout& layout, uint64_t k) {
    if (layout.bitsPerPlane.empty() || layout.perPlane == 0) return 0;
    uint64_t plane = std::min<uint64_t>(k / layout.perPlane, layout.bitsPerPlane.size() - 1);
    uint64_t rows = layout.pieceLength;
    if (!layout.tiled) {
        // The last strip of a plane holds only the rows that are left.
        uint64_t first = saturatingMul(k % layout.perPlane, layout.pieceLength);
        rows = first >= layout.length ? 0 : std::min(rows, layout.length - first);
    }
    if (layout.chromaWidth == 1 && layout.chromaLength == 1) {
        return saturatingMul(ceilDiv(saturatingMul(layout.pieceWidth, layout.bitsPerPlane[plane]), 8), rows);
    }
    // Subsampled YCbCr: each block holds its luma samples, then one Cb and one
    // Cr; a row of blocks ends on a byte boundary.
    uint64_t blockSamples = layout.chromaWidth * layout.chromaLength + 2;
    uint64_t rowSamples = saturatingMul(ceilDiv(layout.pieceWidth, layout.chromaWidth), blockSamples);
    return saturatingMul(ceilDiv(saturatingMul(rowSamples, layout.chromaSampleBits), 8),
                         ceilDiv(rows, layout.chromaLength));
}

// What the pieces' expected sizes depend on, to tell whether two images that
// share a table have the same shape.
std::vector<uint64_t> layoutKey(const Layout& layout) {
    std::vector<uint64_t> key = {layout.tiled,      layout.width,       layout.length,       layout.pieceWidth,
                                 layout.pieceLength, layout.perPlane,    layout.planes,       layout.expected,
                                 layout.chromaWidth, layout.chromaLength, layout.chromaSampleBits};
    key.insert(key.end(), layout.bitsPerPlane.begin(), layout.bitsPerPlane.end());
    return key;
}

Finding pieceFinding(const Walk& walk, FindingId id, uint32_t index, const DecodedEntry& offsets, uint64_t start) {
    Finding finding = entryFinding(walk, id, index, offsets);
    finding.offset = start;
    return finding;
}

// Piece k of an image at start, size bytes long: a range of the file, unless
// another IFD's table holds the same pieces (sharing).
void checkPiece(Walk& walk, uint32_t index, const DecodedEntry& offsetsEntry, const Layout& layout, OwnerKind kind,
                bool sharing, uint64_t k, uint64_t start, uint64_t size) {
    if (size == 0) {
        Finding finding = pieceFinding(walk, FindingId::StripEmpty, index, offsetsEntry, start);
        finding.detail[0] = k;
        addFinding(walk, index, finding);
        return;
    }
    if (!fits(walk.file, start, size)) {
        Finding finding = pieceFinding(walk, FindingId::StripOutside, index, offsetsEntry, start);
        finding.detail[0] = k;
        finding.detail[1] = size;
        addFinding(walk, index, finding);
        needBytes(walk, start, size);
        return;
    }
    if (!sharing) {
        claimData(walk, {start, start + size, Owner{kind, index, offsetsEntry.tag, TagSpace::Image, k}});
    }
    uint64_t needed = neededBytes(layout, k);
    if (size < needed) {
        Finding finding = pieceFinding(walk, FindingId::StripShort, index, offsetsEntry, start);
        finding.detail[0] = k;
        finding.detail[1] = needed - size;
        addFinding(walk, index, finding);
    }
}

void checkPieces(Walk& walk, uint32_t index, const DecodedEntry& offsetsEntry, const DecodedEntry& countsEntry,
                 bool tiled) {
    Layout layout = imageLayout(walk, tiled);
    if (offsetsEntry.count != countsEntry.count ||
        (layout.expected != 0 && offsetsEntry.count != layout.expected)) {
        Finding finding = entryFinding(walk, FindingId::StripCount, index, offsetsEntry);
        finding.detail[0] = offsetsEntry.count;
        finding.detail[1] = offsetsEntry.count != countsEntry.count ? countsEntry.count : layout.expected;
        addFinding(walk, index, finding);
    }
    // A table another IFD laid out already: this IFD shares its ranges, and
    // its pieces are read and checked again only where its image has another
    // shape, so that N IFDs sharing a table of N pieces cost N, not N x N.
    Walk::PieceTable* table = nullptr;
    bool sharing = false;
    if (!offsetsEntry.isInline && !countsEntry.isInline) {
        auto [found, fresh] = walk.pieceTables.try_emplace(
            {offsetsEntry.valueOffset, countsEntry.valueOffset, std::min(offsetsEntry.count, countsEntry.count)});
        table = &found->second;
        sharing = !fresh;
    }
    std::vector<uint64_t> shape;
    if (table != nullptr) shape = layoutKey(layout);
    if (sharing) {
        ++table->sharers;
        if (table->endRange > table->firstRange) {
            const ByteRange& first = walk.facts.ranges[table->firstRange];
            Finding finding = pieceFinding(walk, FindingId::DataShared, index, offsetsEntry, first.start);
            finding.detail[0] = first.end - first.start;
            finding.hasOther = true;
            finding.other = first;
            addFinding(walk, index, finding);
        }
        if (table->layout == shape) return;
    }
    // Both tables are read in runs, so a table of millions of pieces costs the
    // ranges kept for it (counted against the budget first), not a copy of it.
    auto readable = [](const DecodedEntry& entry) {
        return isIntegerType(entry.type) && entry.valuesInFile && entry.unit != 0;
    };
    uint64_t pieces =
        readable(offsetsEntry) && readable(countsEntry) ? std::min(offsetsEntry.count, countsEntry.count) : 0;
    if (!sharing) {
        if (!spendMemory(walk, saturatingMul(pieces, rangeCost(walk)))) return;
        if (table != nullptr) {
            table->firstRange = walk.facts.ranges.size();
            table->layout = shape;
        }
    }
    OwnerKind kind = tiled ? OwnerKind::Tile : OwnerKind::Strip;
    std::vector<uint64_t>& offsets = walk.numbers;
    std::vector<uint64_t>& counts = walk.moreNumbers;
    for (uint64_t first = 0; first < pieces; first += kArrayRun) {
        // The same run of both tables, however their counts differ.
        const uint64_t run = std::min(kArrayRun, pieces - first);
        if (!entryIntegerRun(walk, offsetsEntry, first, run, offsets) ||
            !entryIntegerRun(walk, countsEntry, first, run, counts) || offsets.size() != counts.size()) {
            break;  // a read that failed: the file is reported unreadable
        }
        for (size_t i = 0; i < offsets.size(); ++i) {
            checkPiece(walk, index, offsetsEntry, layout, kind, sharing, first + i, offsets[i], counts[i]);
        }
    }
    if (table != nullptr && !sharing) table->endRange = walk.facts.ranges.size();
}

// An old-style JPEG stream (JPEGInterchangeFormat and its length).
void checkJpegData(Walk& walk, uint32_t index, const DecodedEntry& dataEntry) {
    const DecodedEntry* lengthEntry = findEntry(walk, kJpegDataLength);
    uint64_t start = firstInteger(walk, &dataEntry, 0);
    uint64_t size = firstInteger(walk, lengthEntry, 0);
    if (size == 0) return;
    if (!fits(walk.file, start, size)) {
        Finding finding = entryFinding(walk, FindingId::DataOutside, index, dataEntry);
        finding.offset = start;
        finding.detail[0] = start;
        finding.detail[1] = size;
        addFinding(walk, index, finding);
        needBytes(walk, start, size);
        return;
    }
    if (!spendMemory(walk, rangeCost(walk))) return;
    walk.facts.ranges.push_back({start, start + size, Owner{OwnerKind::PointedData, index, kJpegData, TagSpace::Image, 0}});
}

}  // namespace

const DecodedEntry* findEntry(const Walk& walk, uint16_t tag) {
    if (!walk.seenTags.test(tag)) return nullptr;
    if (tag < walk.firstEntryAt.size()) return &walk.entries[walk.firstEntryAt[tag] - 1];
    for (const DecodedEntry& entry : walk.entries) {
        if (entry.first && entry.tag == tag) return &entry;
    }
    return nullptr;
}

void checkImage(Walk& walk, uint32_t index) {
    checkFieldConflicts(walk, index);
    for (const TagRule* rule : neededImageTags()) {
        if (!walk.seenTags.test(rule->tag)) {
            addMissing(walk, index, *rule);
        }
    }
    // Tiles named by TileWidth and TileLength, even where their offsets sit in
    // the strip tags: libtiff reads them so.
    bool tiled = walk.seenTags.test(kTileWidth) && walk.seenTags.test(kTileLength);
    const DecodedEntry* offsets = tiled ? findEntry(walk, kTileOffsets) : nullptr;
    const DecodedEntry* counts = tiled ? findEntry(walk, kTileByteCounts) : nullptr;
    if (offsets == nullptr) offsets = findEntry(walk, kStripOffsets);
    if (counts == nullptr) counts = findEntry(walk, kStripByteCounts);
    const DecodedEntry* jpeg = findEntry(walk, kJpegData);
    if (jpeg != nullptr) checkJpegData(walk, index, *jpeg);
    if (offsets == nullptr) {
        // An image given only as a JPEG stream can still be found.
        if (jpeg == nullptr) {
            addMissing(walk, index, *findTagRule(TagSpace::Image, tiled ? kTileOffsets : kStripOffsets));
        }
        return;
    }
    if (counts == nullptr) {
        addMissing(walk, index, *findTagRule(TagSpace::Image, tiled ? kTileByteCounts : kStripByteCounts));
        return;
    }
    ImageData& image = walk.facts.ifds[index].image;
    image.present = true;
    image.tiled = tiled;
    image.pieces = std::min(offsets->count, counts->count);
    image.compression = firstInteger(walk, findEntry(walk, kCompression), 1);
    checkPieces(walk, index, *offsets, *counts, tiled);
}
