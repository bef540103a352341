// The HTML report rendered from JSON Lines that --json --map wrote: shards of
// a batch checked anywhere, their lines concatenated, rendered once, and the
// page byte for byte the one --html of a single run writes. The words of the
// page follow this run's language, not the one the JSON was written in: each
// finding's line carries the numbers its message is made of.
#pragma once

#include <string>
#include <string_view>

#include "check/batch_totals.h"
#include "check/html_report.h"
#include "check/texts.h"

// Why a line is refused: a text of check/texts.h that takes the name of the
// input and the line's number, and for a field its path ("findings[2].detail").
struct JsonLineProblem {
    const check_texts::CheckText* text = nullptr;
    std::string field;
};

// Adds the file of one line to the report and to the totals. False, with the
// problem, for a line that is not an object that --json --map writes; the
// report is then left as it was.
bool renderJsonLine(std::string_view line, HtmlReport& report, BatchTotals& totals, JsonLineProblem& problem);
