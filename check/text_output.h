// The text output: one line per finding, then one verdict line per file, each
// beginning with the file name, so that grep and awk can take them apart:
//   NAME: SEVERITY ID @0xOFFSET IFD TAG MESSAGE
//   NAME: verdict=VERDICT errors=N warnings=N infos=N[ md5=HEX][ sha1=HEX][ sha256=HEX][ sha512=HEX]
// IFD and TAG are "-" where there is none; --map adds one line per range:
//   NAME: map @0xSTART..0xEND LENGTH OWNER[; OWNER...][; +N more]
// After the last file, one line of totals for the person reading:
//   total: N files, N ok, N with warnings, N with errors, N unreadable[; IDs in most files: ID=N, ...]
#pragma once

#include <string>

#include "check/batch_totals.h"
#include "check/file_result.h"
#include "check/messages.h"
#include "check/output_flush.h"

// Lines are appended to out, and handed to flush as they fill it.
void writeTextResult(const FileResult& result, bool withMap, TextForm form, std::string& out,
                     TextFlush flush = nullptr);

// The name as the text output shows it: every byte or character that could
// end or turn a line shown as '?'.
std::string shownName(const std::string& name, TextForm form);

// The totals line of the batch, in the run's language; the IDs are the
// errors' and warnings' found in most files, at most kTotalsIdsListed.
inline constexpr size_t kTotalsIdsListed = 3;
void writeTextTotals(const BatchTotals& totals, TextForm form, std::string& out);
