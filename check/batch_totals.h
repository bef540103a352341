// What a batch adds up to: how many files, of each verdict, and in how many
// files each finding ID was an error or a warning. Kept as the files are
// written, so a batch of any length needs these few counters only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "check/file_result.h"

struct BatchTotals {
    uint64_t files = 0;
    std::array<uint64_t, 4> byVerdict = {};  // indexed by Verdict
    // Files in which each ID was an error or a warning; infos (bytes-unused in
    // nearly every file) would crowd out what needs looking at.
    std::array<uint64_t, kFindingIdCount> filesWithId = {};
};

void countFile(BatchTotals& totals, const FileResult& result);

// The IDs in most files, at most limit of them: more files first, then the
// order of the finding table.
std::vector<FindingId> mostFrequentIds(const BatchTotals& totals, size_t limit);
