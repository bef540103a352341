// A build without libtiff: no compressed image is decoded, and each says so.
#include "decode/decode_findings.h"

bool decoderBuilt() { return false; }

void decodeImages(FileBytes&, const CheckSettings& settings, StructureFacts& facts, DecodeTally& tally,
                  DecodeBuffers&) {
    DecodeFindings findings{settings, facts};
    for (uint32_t index = 0; index < facts.ifds.size(); ++index) {
        const ImageData& image = facts.ifds[index].image;
        if (!image.present) continue;
        // An unsound image never counts as decoded: sound is tested first, so decodedByStructure
        // is not even asked about it.
        if (image.sound && decodedByStructure(image)) {
            tally.decoded += image.pieces;
            continue;
        }
        // The tally counts pieces, not images: an unsound image of 12 pieces adds 12 here, but
        // only a sound one also gets the unsupported finding.
        tally.notDecoded += image.pieces;
        if (image.sound) addUnsupported(findings, index);
    }
    findings.addOmitted();
}
