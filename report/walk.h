// Reporting one loaded file: the head of its report, then the chain of image
// file directories (IFDs) and every entry in them. tiff/ reads each piece;
// the steps of the mode (report_steps.h) write it; a piece that fails its
// bounds gets the format-error message and ends the walk.
#pragma once

#include <cstdint>

#include "report/report_steps.h"
#include "tiff/context.h"

// The head of the report, then the IFD walk. kOk, or the first failing status
// (after its message); kFailed without a message when nothing is loaded.
int reportFile(InspectionContext& context);

// The header block, or in /S the heading for the first file of the run.
int reportHeader(const InspectionContext& context);

// Reports every IFD from the first IFD offset until a next-IFD offset of 0.
int walkIfdChain(InspectionContext& context);

// Reports the IFD at offset and all its entries. Once its bounds have passed,
// offset is replaced by the IFD's next-IFD offset.
int reportIfd(InspectionContext& context, const ReportSteps& steps, uint32_t ifdIndex, uint32_t* offset);

// Checks, decodes and reports one entry.
int reportEntry(InspectionContext& context, const ReportSteps& steps, uint32_t entryOffset, uint32_t entryIndex);

// The per-file work on an image already in memory, as for a loaded file: the
// header check, then the report. For the fuzzer; size must be at least 8.
int inspectImage(InspectionContext& context, const uint8_t* bytes, uint32_t size);
