/*
 * Adds finished file results to running counters and ranks the finding IDs by the number of files
 * they occur in.
 */
#include "check/batch_totals.h"

#include <algorithm>

void countFile(BatchTotals& totals, const FileResult& result) {
    totals.files += 1;
    totals.byVerdict[static_cast<size_t>(result.verdict)] += 1;
    std::array<bool, kFindingIdCount> seen = {};
    for (const Finding& finding : result.facts.findings) {
        if (finding.severity == Severity::Info) continue;
        const size_t id = static_cast<size_t>(finding.id);
        // Counts files, not findings: three errors with one ID in the same file add 1 here.
        if (!seen[id]) totals.filesWithId[id] += 1;
        seen[id] = true;
    }
}

std::vector<FindingId> mostFrequentIds(const BatchTotals& totals, size_t limit) {
    std::vector<FindingId> ids;
    for (size_t i = 0; i < kFindingIdCount; ++i) {
        if (totals.filesWithId[i] > 0) ids.push_back(static_cast<FindingId>(i));
    }
    // The IDs were collected in ascending order, so a stable sort leaves ties in that order.
    std::stable_sort(ids.begin(), ids.end(), [&](FindingId a, FindingId b) {
        return totals.filesWithId[static_cast<size_t>(a)] > totals.filesWithId[static_cast<size_t>(b)];
    });
    if (ids.size() > limit) ids.resize(limit);
    return ids;
}
