// The /S summary: one CSV row per IFD from the first values of eight tags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/value_text.h"
#include "tiff/context.h"

// Copies the captured first values of the summary tags into the context's
// summary fields; every other tag is ignored. Runs for every entry with values.
void captureSummary(InspectionContext& context, uint16_t tag, const CapturedValues& captured);

// The heading line, written once per run.
std::string_view summaryHeading();

// The row of the current IFD, line feed included.
std::string formatSummaryRow(const InspectionContext& context);
