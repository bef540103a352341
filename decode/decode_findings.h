// The findings of the decoding step, made as the structure check makes its
// own: the severity of --ignore, --warn, --error and the policies, at most
// kFindingsListed of one ID per IFD and the rest counted.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "decode/decode.h"

struct DecodeFindings {
    DecodeFindings(const CheckSettings& s, StructureFacts& f) : settings(s), facts(f) {}
    const CheckSettings& settings;
    StructureFacts& facts;
    std::map<std::pair<uint32_t, FindingId>, uint64_t> counts;  // by IFD index and ID

    // note: the decoder's reason, which ends the message; empty for none.
    void add(uint32_t ifd, Finding finding, const std::string& note = {});
    // The counted findings past each cap, as one finding each; once, at the end.
    void addOmitted();
};

// Uncompressed pieces hold their rows as they are: the structure check has
// found each inside the file and as long as its rows need (strip-short),
// which is all that decoding them would find. They count as decoded, with or
// without a decoder.
inline bool decodedByStructure(const ImageData& image) { return image.compression == 1; }

// A finding about IFD index, at offset.
Finding imageFinding(const StructureFacts& facts, FindingId id, uint32_t index, uint64_t offset);

// decode-unsupported for an image whose compression is not decoded here, or
// that the decoder does not read (reason: why).
void addUnsupported(DecodeFindings& findings, uint32_t index, const std::string& reason = {});
