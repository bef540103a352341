// The JSON Lines output: one object per file, on one line. Field names are an
// interface (documented in the manual) and are never renamed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "check/file_result.h"
#include "tiff/severity_overrides.h"

// What a run applies to every file, which each object states: "policies" (the
// policy files and profiles, in the order applied) and "overrides" (each ID
// whose severity was changed, with what it counts as), each only when there is any.
struct JsonRunFacts {
    std::vector<std::string> policies;
    SeverityOverrides overrides;
    // --hash: each object has "hashes", the digests taken (null for a file
    // not read), by platform::HashKind.
    std::array<bool, platform::kHashKindCount> hashes = {};
};

// The file's object and its line feed, appended to out.
void writeJsonResult(const FileResult& result, bool withMap, std::string& out, const JsonRunFacts* run = nullptr);
// The same, written straight into the report stream as it is composed, so
// that the line may be any length and costs no memory of its own.
void writeJsonReport(const FileResult& result, bool withMap, const JsonRunFacts* run);
