// The JSON Lines output: one object per file, on one line. Field names are an
// interface (documented in the manual) and are never renamed.
#pragma once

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
};

void writeJsonResult(const FileResult& result, bool withMap, std::string& out, const JsonRunFacts* run = nullptr);
