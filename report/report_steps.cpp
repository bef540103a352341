#include "report/report_steps.h"

#include "report/detailed_report.h"

namespace {

constexpr ReportSteps kDetailedSteps = {
    printFileLines,
    printHeaderBlock,
    printIfdLines,
    [](const InspectionContext& context, IfdSummary&, uint32_t entryIndex, const reader::DecodedEntry& decoded) {
        printEntryLine(context, entryIndex, decoded);
    },
    [](const InspectionContext&, const IfdSummary&) {},
};

// /S writes nothing of a file but its rows; every entry with values gives the
// summary its first values.
constexpr ReportSteps kShortSteps = {
    [](const InspectionContext&, const LoadFacts&) {},
    printSummaryHeading,
    [](const InspectionContext&, uint32_t, const reader::IfdTable&) {},
    [](const InspectionContext&, IfdSummary& summary, uint32_t, const reader::DecodedEntry& decoded) {
        if (decoded.entry.count != 0) captureSummary(summary, decoded.entry.tag, decoded.first);
    },
    printSummaryRow,
};

}  // namespace

const ReportSteps& stepsFor(OutputMode mode) {
    return mode == OutputMode::Short ? kShortSteps : kDetailedSteps;
}
