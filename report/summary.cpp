#include "report/summary.h"

#include "report/code_names.h"
#include "report/text_format.h"
#include "report/texts.h"

void captureSummary(InspectionContext& context, uint16_t tag, const CapturedValues& captured) {
    switch (tag) {
        case 256: context.imageWidth = captured.slot[0]; break;
        case 257: context.imageLength = captured.slot[0]; break;
        case 258: context.bitsPerSample = captured.slot[0]; break;
        case 259: context.compression = captured.slot[0]; break;
        case 262: context.photometric = captured.slot[0]; break;
        case 282:
            context.xResolution[0] = captured.slot[0];
            context.xResolution[1] = captured.slot[1];
            break;
        case 283:
            context.yResolution[0] = captured.slot[0];
            context.yResolution[1] = captured.slot[1];
            break;
        case 296: context.resolutionUnit = captured.slot[0]; break;
        default: break;
    }
}

std::string_view summaryHeading() {
    return texts::kSummaryHeading.bytes;
}

std::string formatSummaryRow(const InspectionContext& context) {
    // Only the first row of a file names it; its later IFDs start with a comma.
    const char* fileName = (context.ifdIndex == 0 && context.displayName != nullptr) ? context.displayName->c_str() : "";
    std::string compression(compressionName(context.compression, 1));
    std::string photometric(photometricName(context.photometric, 1));
    std::string unit(resolutionUnitName(context.resolutionUnit, 1));
    return formatText("%s,%d,%u,%u,%u,%u,%s,%u,%s,%u,%u,%u,%u,%u,%s\n", fileName, static_cast<int>(context.ifdIndex),
                      context.imageWidth, context.imageLength, context.bitsPerSample, context.compression,
                      compression.c_str(), context.photometric, photometric.c_str(), context.xResolution[0],
                      context.xResolution[1], context.yResolution[0], context.yResolution[1],
                      context.resolutionUnit, unit.c_str());
}
