#include "report/summary.h"

#include "platform/report_stream.h"
#include "report/code_names.h"
#include "report/text_format.h"
#include "report/texts.h"
#include "tiff/tag_rules.h"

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

void captureSummary(IfdSummary& summary, uint16_t tag, const reader::CapturedValues& captured) {
    switch (tag) {
        case tags::kImageWidth: summary.imageWidth = captured.slot[0]; break;
        case tags::kImageLength: summary.imageLength = captured.slot[0]; break;
        case tags::kBitsPerSample: summary.bitsPerSample = captured.slot[0]; break;
        case tags::kCompression: summary.compression = captured.slot[0]; break;
        case tags::kPhotometric: summary.photometric = captured.slot[0]; break;
        case tags::kXResolution:
            summary.xResolution[0] = captured.slot[0];
            summary.xResolution[1] = captured.slot[1];
            break;
        case tags::kYResolution:
            summary.yResolution[0] = captured.slot[0];
            summary.yResolution[1] = captured.slot[1];
            break;
        case tags::kResolutionUnit: summary.resolutionUnit = captured.slot[0]; break;
        default: break;
    }
}

void printSummaryHeading(const InspectionContext& context, const reader::TiffHeader&) {
    if (context.fileCount == 0) platform::writeReport(texts::written(texts::kSummaryHeading));
}

void printSummaryRow(const InspectionContext& context, const IfdSummary& summary) {
    // "%s,%d,%u,%u,%u,%u,%s,%u,%s,%u,%u,%u,%u,%u,%s\n". Only the first row of a
    // file names it; its later IFDs start with a comma.
    std::string_view fileName = "";
    if (context.ifdIndex == 0) fileName = *context.displayName;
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
    p = putColumn(p, summary.imageWidth);
    p = putColumn(p, summary.imageLength);
    p = putColumn(p, summary.bitsPerSample);
    p = putColumn(p, summary.compression);
    p = putColumn(p, compressionName(summary.compression, 1));
    p = putColumn(p, summary.photometric);
    p = putColumn(p, photometricName(summary.photometric, 1));
    p = putColumn(p, summary.xResolution[0]);
    p = putColumn(p, summary.xResolution[1]);
    p = putColumn(p, summary.yResolution[0]);
    p = putColumn(p, summary.yResolution[1]);
    p = putColumn(p, summary.resolutionUnit);
    p = putText(p, resolutionUnitName(summary.resolutionUnit, 1));
    *p++ = '\n';
    platform::commitReport(p);
}
