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

// Lines are appended to out. With a flush, out is handed to it whenever it
// holds kTextFlushSize bytes or more, so a file of many findings needs no
// more memory for its text than that.
using TextFlush = void (*)(std::string& out);
inline constexpr size_t kTextFlushSize = size_t{64} << 10;
void writeTextResult(const FileResult& result, bool withMap, TextForm form, std::string& out,
                     TextFlush flush = nullptr);
