// What the report writes at each step of the walk. The choice between the
// detailed report and the /S summary is made here and nowhere else: the walk
// takes the steps of its mode and calls them.
#pragma once

#include <cstdint>

#include "platform/load_file.h"
#include "report/summary.h"
#include "tiff/context.h"
#include "tiff/entry.h"
#include "tiff/header.h"
#include "tiff/ifd.h"

struct ReportSteps {
    void (*fileLines)(const InspectionContext&, const LoadFacts&);  // after a load, before its message
    void (*fileHead)(const InspectionContext&, const reader::TiffHeader&);  // after the header check passed
    void (*ifdHead)(const InspectionContext&, uint32_t ifdIndex, const reader::IfdTable&);
    void (*entry)(const InspectionContext&, IfdSummary&, uint32_t entryIndex, const reader::DecodedEntry&);
    void (*ifdEnd)(const InspectionContext&, const IfdSummary&);  // after every entry of an IFD passed
};

const ReportSteps& stepsFor(OutputMode mode);
