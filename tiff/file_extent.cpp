// How far the file's structures reach: a file that ends before them was cut
// (a broken download or copy), and that is named first, before the findings
// that follow from the cut.
#include <algorithm>
#include <optional>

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
}
