// The text output: one line per finding, then one verdict line per file, each
// beginning with the file name, so that grep and awk can take them apart:
//   NAME: SEVERITY ID @0xOFFSET IFD TAG MESSAGE
//   NAME: verdict=VERDICT errors=N warnings=N infos=N
// IFD and TAG are "-" where there is none; --map adds one line per range:
//   NAME: map @0xSTART..0xEND LENGTH OWNER[; OWNER...][; +N more]
#pragma once

#include <string>

#include "check/file_result.h"
#include "check/messages.h"
#include "check/output_flush.h"

// Lines are appended to out, and handed to flush as they fill it.
void writeTextResult(const FileResult& result, bool withMap, TextForm form, std::string& out,
                     TextFlush flush = nullptr);
