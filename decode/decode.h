// The decoding step of pagelens-check: every strip and tile of the images the
// structure check found sound (tiff/decodable.h) decompressed in full, by
// Debian's libtiff, over the bytes the check already holds. A stream the
// decoder rejects is data-corrupt, one that ends before its rows data-short,
// a compression the decoder lacks decode-unsupported.
//
// Where the build has no libtiff (a cross build without it), the same calls
// decode nothing and call every image decode-unsupported.
#pragma once

#include <cstdint>
#include <vector>

#include "tiff/byte_view.h"
#include "tiff/structure_walk.h"

// The strips and tiles of a file's images: decoded without a fault, failed
// (data-corrupt, data-short), and not decoded (a broken image, a compression
// not decoded here, the memory budget, --no-decode).
struct DecodeTally {
    uint64_t decoded = 0;
    uint64_t failed = 0;
    uint64_t notDecoded = 0;
};

// The buffer the pieces are decoded into, reused across pieces and files.
struct DecodeBuffers {
    std::vector<uint8_t> pixels;
};

// Whether this build decodes at all.
bool decoderBuilt();

// Decodes the images of facts from file, adding its findings to facts (with
// settings' severities, at most kFindingsListed of one ID per IFD) and
// counting the pieces in tally. A read of the file that fails sets
// file.readFailed.
void decodeImages(FileBytes& file, const CheckSettings& settings, StructureFacts& facts, DecodeTally& tally,
                  DecodeBuffers& buffers);

// Counts every piece as not decoded, for a structure-only check.
void skipDecoding(const StructureFacts& facts, DecodeTally& tally);
