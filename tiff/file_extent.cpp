// How far the file's structures reach: a file that ends before them was cut
// (a broken download or copy), and that is named first, before the findings
// that follow from the cut.
#include <algorithm>
#include <optional>
#include <span>

#include "tiff/checked_math.h"
#include "tiff/walk_state.h"

void needBytes(Walk& walk, uint64_t start, uint64_t size) {
    walk.neededEnd = std::max(walk.neededEnd, saturatingAdd(start, size));
}

void reportTruncation(Walk& walk) {
    if (walk.neededEnd <= walk.file.size) return;
    Finding finding = makeFinding(FindingId::FileTruncated);
    std::optional<Severity> severity = overriddenSeverity(walk.settings.severities, finding.id, finding.severity);
    if (!severity) return;
    finding.severity = *severity;
    finding.offset = walk.file.size;  // where the file ends
    finding.detail[0] = walk.file.size;
    finding.detail[1] = walk.neededEnd;
    std::vector<Finding>& findings = walk.facts.findings;
    findings.insert(findings.begin(), finding);
    // What reaches past the end is what the cut caused: a structure that does
    // not fit is exactly what set the end the file needs (needBytes). A
    // pointer to the first IFD may also fall in the header, which no cut explains.
    for (Finding& effect : std::span(findings).subspan(1)) {
        const bool pastEnd = effect.id == FindingId::IfdOutside || effect.id == FindingId::ValueOutside ||
                             effect.id == FindingId::StripOutside || effect.id == FindingId::DataOutside ||
                             (effect.id == FindingId::HeaderOffset && effect.omitted == 0 &&
                              effect.offset >= walk.file.size);
        if (pastEnd) effect.cause = 0;
    }
}
