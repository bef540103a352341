// The JSON Lines output: one object per file, on one line. Field names are an
// interface (documented in the manual) and are never renamed.
#pragma once

#include <string>

#include "check/file_result.h"

void writeJsonResult(const FileResult& result, bool withMap, std::string& out);
