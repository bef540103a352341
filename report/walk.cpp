#include "report/walk.h"

#include "report/messages.h"
#include "tiff/entry.h"
#include "tiff/ifd.h"
#include "tiff/load.h"
#include "tiff/loop_check.h"

int reportEntry(InspectionContext& context, const ReportSteps& steps, uint32_t entryOffset, uint32_t entryIndex) {
    if (!isLoaded(context)) return kFailed;
    DecodedEntry decoded;
    if (decodeEntry(context, entryOffset, &decoded) != kOk) {
        reportFormatError(context);
        return kFailed;
    }
    steps.entry(context, entryIndex, decoded);
    return kOk;
}

int reportIfd(InspectionContext& context, const ReportSteps& steps, uint32_t ifdIndex, uint32_t* offset) {
    if (!isLoaded(context) || offset == nullptr) return kFailed;
    IfdFacts ifd;
    if (readIfd(context, *offset, &ifd) != kOk) {
        reportFormatError(context);
        return kFailed;
    }
    *offset = ifd.nextOffset;

    steps.ifdHead(context, ifdIndex, ifd);
    for (uint32_t i = 0; i < ifd.entryCount; ++i) {
        int result = reportEntry(context, steps, ifd.tableStart + kEntrySize * i, i);
        if (result != kOk) return result;
    }
    return kOk;
}

int walkIfdChain(InspectionContext& context) {
    if (!isLoaded(context)) return kFailed;
    const ReportSteps& steps = stepsFor(context.mode);
    uint32_t offset = readHeader(context).firstIfd;
    uint32_t counter = 0;
    context.ifdIndex = 0;
    LoopCheck loopCheck;
    startLoopCheck(loopCheck, offset);
    for (;;) {
        resetSummary(context);
        int result = reportIfd(context, steps, counter, &offset);
        if (result != kOk) return result;
        steps.ifdEnd(context);
        ++counter;
        context.ifdIndex = counter;
        if (offset == 0) return kOk;
        // A chain that leads back to an IFD already reported would never end.
        if (repeatsEarlierIfd(loopCheck, context, counter)) {
            reportFormatError(context);
            return kFailed;
        }
    }
}

int reportHeader(const InspectionContext& context) {
    if (!isLoaded(context)) return kFailed;
    stepsFor(context.mode).fileHead(context);
    return kOk;
}

int reportFile(InspectionContext& context) {
    if (!isLoaded(context)) return kFailed;
    int result = reportHeader(context);
    if (result != kOk) return result;
    return walkIfdChain(context);
}

int inspectImage(InspectionContext& context, const uint8_t* bytes, uint32_t size) {
    if (acceptImage(context, bytes, size) != kOk) {
        reportFormatError(context);
        return kFailed;
    }
    return reportFile(context);
}
