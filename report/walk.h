// Reporting one file in memory: the header check, the head of its report, then
// the chain of image file directories (IFDs) and every entry in them. tiff/
// reads each piece; the steps of the mode (report_steps.h) write it; a piece
// that fails its bounds gets the format-error message and ends the walk.
#pragma once

#include <cstdint>

#include "tiff/context.h"

// The per-file work once a file's bytes are in memory (size at least 8): the
// header check, then the report of every IFD from the first IFD offset until a
// next-IFD offset of 0. Ok, or Failed after the one message of the failure.
StepResult inspectImage(InspectionContext& context, const uint8_t* bytes, uint32_t size);
