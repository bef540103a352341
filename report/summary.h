// The /S summary: one heading line per run, then one CSV row per IFD from the
// first values of eight tags.
#pragma once

#include <cstdint>
#include <string_view>

#include "tiff/context.h"
#include "tiff/entry.h"

// Copies the captured first values of the summary tags into the context's
// summary fields; every other tag is ignored.
void captureSummary(InspectionContext& context, uint16_t tag, const CapturedValues& captured);

// The heading line.
std::string_view summaryHeading();

// The heading, written once per run: for the first file only.
void printSummaryHeading(const InspectionContext& context);

// The row of the current IFD, line feed included.
void printSummaryRow(const InspectionContext& context);
