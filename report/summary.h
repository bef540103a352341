// The /S summary: one heading line per run, then one CSV row per IFD from the
// first values of eight tags.
#pragma once

#include <cstdint>

#include "tiff/context.h"
#include "tiff/entry.h"
#include "tiff/header.h"

// The summary of one IFD. A tag the IFD lacks keeps the value TIFF gives it when
// absent, so a fresh IfdSummary is the state before the IFD's first entry.
struct IfdSummary {
    uint32_t imageWidth = 0;
    uint32_t imageLength = 0;
    uint32_t bitsPerSample = 1;
    uint32_t compression = 1;
    uint32_t photometric = 0;
    uint32_t xResolution[2] = {0, 0};  // the two captured words of tag 282
    uint32_t yResolution[2] = {0, 0};  // the two captured words of tag 283
    uint32_t resolutionUnit = 2;
};

// Copies the captured first values of the summary tags into the summary; every
// other tag is ignored.
void captureSummary(IfdSummary& summary, uint16_t tag, const reader::CapturedValues& captured);

// The heading line, written once per run: for the first file only.
void printSummaryHeading(const InspectionContext& context, const reader::TiffHeader& header);

// The row of the IFD the context is at, line feed included.
void printSummaryRow(const InspectionContext& context, const IfdSummary& summary);
