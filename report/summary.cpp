#include "report/summary.h"

#include "platform/report_stream.h"
#include "report/code_names.h"
#include "report/text_format.h"
#include "report/texts.h"

namespace {

// Fifteen columns of at most ten digits or a code name each, their commas and
// the line feed, besides the file name.
constexpr size_t kRowRoomBesideName = 256;

char* putColumn(char* p, uint32_t value) {
    p = putDecimal(p, value, 0);
    *p++ = ',';
    return p;
}

char* putColumn(char* p, std::string_view text) {
    p = putText(p, text);
    *p++ = ',';
    return p;
}

}  // namespace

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

void printSummaryHeading(const InspectionContext& context) {
    if (context.fileCount == 0) platform::writeReport(summaryHeading());
}

void printSummaryRow(const InspectionContext& context) {
    // "%s,%d,%u,%u,%u,%u,%s,%u,%s,%u,%u,%u,%u,%u,%s\n". Only the first row of a
    // file names it; its later IFDs start with a comma.
    std::string_view fileName = "";
    if (context.ifdIndex == 0 && context.displayName != nullptr) fileName = *context.displayName;
    if (fileName.size() > platform::kMaxReservation - kRowRoomBesideName) {
        // Longer than any name a path split lets through; it goes out on its own.
        platform::writeReport(fileName);
        fileName = "";
    }
    char* p = platform::reserveReport(fileName.size() + kRowRoomBesideName);
    p = putColumn(p, fileName);
    // The IFD number is printed signed, as "%d" of the 32-bit number would.
    if (static_cast<int32_t>(context.ifdIndex) < 0) {
        *p++ = '-';
        p = putColumn(p, 0u - context.ifdIndex);
    } else {
        p = putColumn(p, context.ifdIndex);
    }
    p = putColumn(p, context.imageWidth);
    p = putColumn(p, context.imageLength);
    p = putColumn(p, context.bitsPerSample);
    p = putColumn(p, context.compression);
    p = putColumn(p, compressionName(context.compression, 1));
    p = putColumn(p, context.photometric);
    p = putColumn(p, photometricName(context.photometric, 1));
    p = putColumn(p, context.xResolution[0]);
    p = putColumn(p, context.xResolution[1]);
    p = putColumn(p, context.yResolution[0]);
    p = putColumn(p, context.yResolution[1]);
    p = putColumn(p, context.resolutionUnit);
    p = putText(p, resolutionUnitName(context.resolutionUnit, 1));
    *p++ = '\n';
    platform::commitReport(p);
}
