#include "report/walk.h"

#include "report/messages.h"
#include "report/report_steps.h"
#include "tiff/entry.h"
#include "tiff/header.h"
#include "tiff/ifd.h"
#include "tiff/loop_check.h"

namespace {

// Checks, decodes and reports one entry.
StepResult reportEntry(const InspectionContext& context, const ReportSteps& steps, IfdSummary& summary,
                       uint32_t entryOffset, uint32_t entryIndex) {
    reader::DecodedEntry decoded;
    if (reader::decodeEntry(context, entryOffset, &decoded) != StepResult::Ok) {
        reportFormatError(context);
        return StepResult::Failed;
    }
    steps.entry(context, summary, entryIndex, decoded);
    return StepResult::Ok;
}

// Reports the IFD at offset and all its entries. Once its bounds have passed,
// offset is replaced by the IFD's next-IFD offset.
StepResult reportIfd(const InspectionContext& context, const ReportSteps& steps, IfdSummary& summary,
                     uint32_t ifdIndex, uint32_t* offset) {
    reader::IfdTable ifd;
    if (reader::readIfd(context, *offset, &ifd) != StepResult::Ok) {
        reportFormatError(context);
        return StepResult::Failed;
    }
    *offset = ifd.nextOffset;

    steps.ifdHead(context, ifdIndex, ifd);
    for (uint32_t i = 0; i < ifd.entryCount; ++i) {
        if (reportEntry(context, steps, summary, ifd.tableStart + reader::kEntrySize * i, i) != StepResult::Ok) {
            return StepResult::Failed;
        }
    }
    return StepResult::Ok;
}

StepResult walkIfdChain(InspectionContext& context, const ReportSteps& steps, uint32_t firstIfd) {
    uint32_t offset = firstIfd;
    uint32_t counter = 0;
    context.ifdIndex = 0;
    reader::LoopCheck loopCheck;
    reader::startLoopCheck(loopCheck, offset);
    for (;;) {
        IfdSummary summary;  // each IFD starts from the values of absent tags
        if (reportIfd(context, steps, summary, counter, &offset) != StepResult::Ok) return StepResult::Failed;
        steps.ifdEnd(context, summary);
        ++counter;
        context.ifdIndex = counter;
        if (offset == 0) return StepResult::Ok;
        // A chain that leads back to an IFD already reported would never end.
        if (reader::repeatsEarlierIfd(loopCheck, context, counter)) {
            reportFormatError(context);
            return StepResult::Failed;
        }
    }
}

}  // namespace

StepResult inspectImage(InspectionContext& context, const uint8_t* bytes, uint32_t size) {
    reader::TiffHeader header;
    if (reader::acceptImage(context, bytes, size, &header) != StepResult::Ok) {
        reportFormatError(context);
        return StepResult::Failed;
    }
    const ReportSteps& steps = stepsFor(context.mode);
    steps.fileHead(context, header);
    return walkIfdChain(context, steps, header.firstIfd);
}
