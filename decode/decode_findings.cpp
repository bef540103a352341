/*
 * Builds the findings of the decoding step and files them in the facts. Each passes through add,
 * which settles its severity and counts it by IFD index and ID; addOmitted later reads those
 * counts to report what the cap held back.
 */
#include "decode/decode_findings.h"

#include "tiff/severity_overrides.h"

namespace {

// The longest reason kept: the decoder's messages are a line each.
constexpr size_t kNoteLimit = 300;

}  // namespace

void DecodeFindings::add(uint32_t ifd, Finding finding, const std::string& note) {
    std::optional<Severity> severity = overriddenSeverity(settings.severities, finding.id, finding.severity);
    // Dropped before it is counted, so a silenced finding never turns up among the omitted.
    if (!severity) return;
    if (counts[{ifd, finding.id}]++ >= kFindingsListed) return;
    finding.severity = *severity;
    if (!note.empty()) {
        facts.notes.push_back(note.substr(0, kNoteLimit));
        // Taken after the push, so note numbers start at 1.
        finding.note = static_cast<uint32_t>(facts.notes.size());
    }
    facts.findings.push_back(finding);
}

void DecodeFindings::addOmitted() {
    for (const auto& [key, seen] : counts) {
        if (seen <= kFindingsListed) continue;
        // The key indexes facts.ifds, so an entry past the cap must belong to a real IFD.
        Finding finding = imageFinding(facts, key.second, key.first, facts.ifds[key.first].offset);
        finding.severity =
            overriddenSeverity(settings.severities, finding.id, finding.severity).value_or(finding.severity);
        // Were the cap 10, 13 seen would leave 3 omitted.
        finding.omitted = seen - kFindingsListed;
        facts.findings.push_back(finding);
    }
}

// index is the place in facts.ifds and must be in range; the finding carries that IFD's name
// instead.
Finding imageFinding(const StructureFacts& facts, FindingId id, uint32_t index, uint64_t offset) {
    Finding finding = makeFinding(id);
    finding.offset = offset;
    finding.ifd = facts.ifds[index].name;
    finding.hasIfd = true;
    return finding;
}

void addUnsupported(DecodeFindings& findings, uint32_t index, const std::string& reason) {
    const ImageData& image = findings.facts.ifds[index].image;
    const uint64_t offset = findings.facts.ifds[index].offset;
    Finding finding = imageFinding(findings.facts, FindingId::DecodeUnsupported, index, offset);
    finding.hasTag = true;
    finding.tag = tags::kCompression;
    finding.detail[0] = image.compression;
    finding.detail[1] = image.pieces;
    findings.add(index, finding, reason);
}

// Asks only whether an image is present, not whether it is sound, so the pieces of broken images
// count too.
void skipDecoding(const StructureFacts& facts, DecodeTally& tally) {
    for (const IfdFacts& ifd : facts.ifds) {
        if (ifd.image.present) tally.notDecoded += ifd.image.pieces;
    }
}
