/*
 * Notes where the images of the main IFD chain and their blocks lie while the file is walked, then
 * compares those positions at the end. cogImage must be called in chain order, because the first
 * image it keeps is taken as the main one. Its first call for a chain IFD reads the metadata
 * behind the header, whose flags decide whether blocks are checked there and then. cogFile needs
 * the finished list of images and judges their sizes, tiling and order. CogState carries the flags
 * and the list from call to call.
 */
#include "policy/cog.h"

#include <string>
#include <string_view>

#include "tiff/walk_state.h"

namespace {

constexpr uint64_t kReducedImage = 1, kMask = 4;  // NewSubfileType bits
// "GDAL_STRUCTURAL_METADATA_SIZE=000140 bytes\n", then that many bytes of KEY=VALUE lines.
constexpr std::string_view kMetadataKey = "GDAL_STRUCTURAL_METADATA_SIZE=";
// The key's 30 characters, 6 digits, " bytes" and the newline make 43.
constexpr uint64_t kMetadataLine = 43;

// The note is pushed first and the finding takes the list's new size, so notes are numbered from
// 1. With kNoIfd the finding concerns the whole file and carries no IFD name.
void addCogFinding(Walk& walk, uint32_t index, uint64_t offset, std::string note) {
    Finding finding = makeFinding(FindingId::CogLayout);
    finding.offset = offset;
    if (index != kNoIfd) {
        finding.ifd = walk.facts.ifds[index].name;
        finding.hasIfd = true;
    }
    walk.facts.notes.push_back(std::move(note));
    finding.note = static_cast<uint32_t>(walk.facts.notes.size());
    addFinding(walk, index, finding);
}

// Digits come from the low end and go in front: 26 gives "a", then "1a". The body runs before the
// test, so 0 comes out as "0x0" and not as a bare "0x".
std::string hex(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + text;
}

void readMetadata(CogState& state, Walk& walk) {
    // Set before any return, so that a file without metadata is not searched again. Such a file
    // keeps the end of the header as the expected place of its main IFD, and no block flag is set.
    state.metadataRead = true;
    state.expectedMainIfd = walk.headerSize;
    if (!fits(walk.file, walk.headerSize, kMetadataLine)) return;
    std::span<const uint8_t> line = bytesAt(walk.file, walk.headerSize, kMetadataLine, walk.valueScratch);
    std::string_view text(reinterpret_cast<const char*>(line.data()), line.size());
    if (!text.starts_with(kMetadataKey)) return;
    uint64_t size = 0;
    // "000140" becomes 140. Any other character among the six ends the reading as if there were no
    // metadata.
    for (char digit : text.substr(kMetadataKey.size(), 6)) {
        if (digit < '0' || digit > '9') return;
        size = size * 10 + static_cast<uint64_t>(digit - '0');
    }
    state.hasMetadata = true;
    uint64_t start = walk.headerSize + kMetadataLine;
    // A size running past the end of the file is cut to the bytes that are left, so that the keys
    // in them are still found.
    uint64_t length = fits(walk.file, start, size) ? size : walk.file.size - std::min(start, walk.file.size);
    // This read is handed the same scratch buffer as the one before, so text must not be used from
    // here on; size has already been taken from it.
    std::span<const uint8_t> bytes = bytesAt(walk.file, std::min(start, walk.file.size), length, walk.valueScratch);
    std::string_view metadata(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    state.rowMajor = metadata.find("BLOCK_ORDER=ROW_MAJOR") != std::string_view::npos;
    state.leader = metadata.find("BLOCK_LEADER=SIZE_AS_UINT4") != std::string_view::npos;
    state.trailer = metadata.find("BLOCK_TRAILER=LAST_4_BYTES_REPEATED") != std::string_view::npos;
    state.incompatible = metadata.find("KNOWN_INCOMPATIBLE_EDITION=YES") != std::string_view::npos;
    // The declared size counts here even if the read was cut. With an 8-byte header and a size of
    // 140 this is 8 + 43 + 140 = 191, which the next line raises to 192.
    state.expectedMainIfd = start + size;
    state.expectedMainIfd += state.expectedMainIfd % 2;  // an IFD begins on a word boundary
}

// Little-endian words from offset, as GDAL writes its leaders: as many as fit
// of up to 3; false when not even the first does.
bool wordsAt(Walk& walk, uint64_t offset, uint32_t (&words)[3], unsigned& got) {
    // Grows while one more whole word fits: 10 bytes before the end of the file give 2 words. The
    // bound against UINT64_MAX keeps the end of the span from wrapping round.
    got = 0;
    while (got < 3 && offset <= UINT64_MAX - 4 * (got + 1) && fits(walk.file, offset, 4 * (got + 1))) ++got;
    if (got == 0) return false;
    std::span<const uint8_t> bytes = bytesAt(walk.file, offset, 4 * got, walk.valueScratch);
    if (bytes.size() != 4 * got) return false;
    for (unsigned i = 0; i < got; ++i) words[i] = load32(false, bytes.data() + 4 * i);
    return true;
}

// The blocks of one image, as GDAL's full check walks them. Blocks laid out
// one after another share their reads: the 12 bytes at the end of a block
// hold its last word, its trailer and the next block's leader, so a file of
// 100,000 tiles costs one read per tile.
void checkBlocks(CogState& state, Walk& walk, uint32_t index, const std::vector<uint64_t>& offsets,
                 const std::vector<uint64_t>& counts) {
    uint64_t last = 0;
    // UINT64_MAX stands for nothing read ahead. It cannot match a block, since offset - 4 is
    // compared only when offset is at least 4.
    uint64_t knownLeaderAt = UINT64_MAX;  // where the word read ahead lies
    uint32_t knownLeader = 0;
    for (size_t k = 0; k < offsets.size(); ++k) {
        uint64_t offset = offsets[k], count = k < counts.size() ? counts[k] : 0;
        // A block with offset 0 is not stored. It leaves last and the word read ahead untouched,
        // so the next stored block is measured against the one before the gap.
        if (offset == 0) continue;
        // Equal offsets pass. last moves on even after a finding, so of 9000, 5000, 6000 just the
        // block at 5000 is reported.
        if (state.rowMajor && offset < last) {
            addCogFinding(walk, index, offset, "block " + std::to_string(k) + " at " + hex(offset) +
                                                   " lies before the block before it, at " + hex(last));
        }
        uint32_t words[3] = {};
        unsigned got = 0;
        if (state.leader) {
            // The file is read only when the word kept from the previous block does not lie
            // exactly 4 bytes before this one.
            bool read = offset >= 4 && (offset - 4 == knownLeaderAt || wordsAt(walk, offset - 4, words, got));
            uint32_t leader = offset >= 4 && offset - 4 == knownLeaderAt ? knownLeader : words[0];
            if (!read || leader != count) {
                addCogFinding(walk, index, offset - 4, "block " + std::to_string(k) + ": the 4 bytes before it say " +
                                                           std::to_string(leader) + ", not its size " +
                                                           std::to_string(count));
            }
        }
        // The kept word has served its turn. Without this reset, a block whose trailer is not read
        // would leave an old leader behind.
        knownLeaderAt = UINT64_MAX;
        if (state.trailer && count >= 4 && offset <= UINT64_MAX - count) {
            // For a block at 1000 of 500 bytes the read starts at 1496: words[0] is the block's
            // last 4 bytes, words[1] the trailer at 1500, and words[2] the leader at 1504 of a
            // block that would start at 1508. A block under 4 bytes has no last word and is passed
            // over.
            bool read = wordsAt(walk, offset + count - 4, words, got);
            if (!read || got < 2 || words[0] != words[1]) {
                addCogFinding(walk, index, offset + count, "block " + std::to_string(k) +
                                                               ": the 4 bytes after it do not repeat its last 4");
            }
            if (got == 3) {
                knownLeaderAt = offset + count + 4;
                knownLeader = words[2];
            }
        }
        last = offset;
    }
}

}  // namespace

void cogImage(CogState& state, Walk& walk, uint32_t index) {
    const IfdFacts& ifd = walk.facts.ifds[index];
    if (ifd.name.kind != IfdKind::Chain) return;
    // Must come before the block checks below, which run only on the flags it sets.
    if (!state.metadataRead) readMetadata(state, walk);
    // A missing tag reads as 0, a full-resolution image. After the main image, 1 is kept as an
    // overview, while 0 is another page and 5 (1 + 4) a reduced mask, both left out.
    uint64_t subfile = firstInteger(walk, findEntry(walk, tags::kNewSubfileType), 0);
    // The first image is the main one; later ones count when they are its
    // overviews. Masks have checks of their own in GDAL, not made here.
    if ((subfile & kMask) != 0 || (!state.images.empty() && (subfile & kReducedImage) == 0)) return;
    CogImage image;
    image.ifd = index;
    image.ifdOffset = ifd.offset;
    image.width = firstInteger(walk, findEntry(walk, tags::kImageWidth), 0);
    image.length = firstInteger(walk, findEntry(walk, tags::kImageLength), 0);
    bool tiled = walk.seenTags.test(tags::kTileWidth) && walk.seenTags.test(tags::kTileLength);
    // For strips this equals the image width, which is how cogFile tells them from tiles.
    image.blockWidth = tiled ? firstInteger(walk, findEntry(walk, tags::kTileWidth), 0) : image.width;
    const DecodedEntry* offsetsEntry = findEntry(walk, tiled ? tags::kTileOffsets : tags::kStripOffsets);
    const DecodedEntry* countsEntry = findEntry(walk, tiled ? tags::kTileByteCounts : tags::kStripByteCounts);
    std::vector<uint64_t> offsets, counts;
    // Takes the first stored block in block order, which need not be the lowest offset. firstData
    // stays 0 when no block is stored or the entry cannot be read.
    if (offsetsEntry != nullptr && entryIntegers(walk, *offsetsEntry, offsets)) {
        for (uint64_t offset : offsets) {
            if (offset != 0) {
                image.firstData = offset;
                break;
            }
        }
    }
    if (state.rowMajor || state.leader || state.trailer) {
        // With no usable byte counts, checkBlocks takes each block's size as 0.
        if (countsEntry == nullptr || !entryIntegers(walk, *countsEntry, counts)) counts.clear();
        checkBlocks(state, walk, index, offsets, counts);
    }
    state.images.push_back(image);
}

void cogFile(CogState& state, Walk& walk) {
    if (state.images.empty()) return;
    const std::vector<CogImage>& images = state.images;
    const CogImage& main = images[0];
    // Only a wide striped image counts as untiled, as GDAL's check is written.
    auto untiled = [](const CogImage& image) { return image.blockWidth == image.width && image.blockWidth > 1024; };
    // A striped image of 2000 x 400 is reported; one of 800 x 800 is not, as its width is not
    // above 1024. A single column of tiles as wide as the image counts as untiled too.
    if ((main.width > 512 || main.length > 512) && untiled(main)) {
        addCogFinding(walk, main.ifd, main.ifdOffset, "the image is larger than 512 pixels and not tiled");
    }
    if (state.incompatible) {
        addCogFinding(walk, kNoIfd, walk.headerSize, "the structural metadata says KNOWN_INCOMPATIBLE_EDITION=YES");
    }
    // 8 and 16 are the ends of the classic and the BigTIFF header, accepted whatever the metadata
    // says.
    if (main.ifdOffset != 8 && main.ifdOffset != 16 && main.ifdOffset != state.expectedMainIfd) {
        addCogFinding(walk, main.ifd, main.ifdOffset, "the main IFD should be at " + hex(state.expectedMainIfd));
    }
    for (size_t i = 1; i < images.size(); ++i) {
        const CogImage& overview = images[i];
        const CogImage& before = images[i - 1];
        // Overviews are numbered from 0, so images[1] is "overview 0".
        const std::string name = "overview " + std::to_string(i - 1);
        // Each overview is held against its neighbour in the chain, not against the main image. An
        // equal size passes.
        if (overview.width > before.width || overview.length > before.length) {
            addCogFinding(walk, overview.ifd, overview.ifdOffset, name + " is larger than the image before it");
        }
        if (untiled(overview)) addCogFinding(walk, overview.ifd, overview.ifdOffset, name + " is not tiled");
        if (overview.ifdOffset < before.ifdOffset) {
            addCogFinding(walk, overview.ifd, overview.ifdOffset,
                          name + "'s IFD lies before the IFD of the image before it, at " + hex(before.ifdOffset));
        }
    }
    // Image data: the smallest overview's first, after the last IFD; the main image's last.
    const CogImage& smallest = images.back();
    // With no overviews the smallest image is the main image itself, and the rule still applies.
    if (smallest.firstData != 0 && smallest.firstData < smallest.ifdOffset) {
        addCogFinding(walk, smallest.ifd, smallest.firstData,
                      "the first block of the smallest image lies before its IFD, at " + hex(smallest.ifdOffset));
    }
    // Runs from the last but one image down to the main one, and not at all for a single image.
    // First blocks at 20000 (main), 5000 and 1000 pass; a main image at 3000 would be reported
    // against 5000. If the smaller image has no stored block its 0 is below any offset, so nothing
    // is reported.
    for (size_t i = images.size() - 1; i-- > 0;) {
        const CogImage& larger = images[i];
        const CogImage& smaller = images[i + 1];
        if (larger.firstData != 0 && larger.firstData < smaller.firstData) {
            addCogFinding(walk, larger.ifd, larger.firstData,
                          "the first block lies before the first block of the smaller image after it, at " +
                              hex(smaller.firstData));
        }
    }
}
