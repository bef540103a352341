// What the report writes at each step of the walk. The choice between the
// detailed report and the /S summary is made here and nowhere else: the walk
// takes the steps of its mode and calls them.
#pragma once

#include <cstdint>

#include "tiff/context.h"
#include "tiff/entry.h"
#include "tiff/ifd.h"
#include "tiff/load.h"

struct ReportSteps {
    void (*fileLines)(const InspectionContext&, const LoadFacts&);  // after a load, before its message
    void (*fileHead)(const InspectionContext&);                     // after a good load
    void (*ifdHead)(const InspectionContext&, uint32_t ifdIndex, const IfdFacts&);
    void (*entry)(InspectionContext&, uint32_t entryIndex, const DecodedEntry&);
    void (*ifdEnd)(const InspectionContext&);  // after every entry of an IFD passed
};

const ReportSteps& stepsFor(OutputMode mode);
