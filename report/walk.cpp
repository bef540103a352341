#include "tiff/walk.h"

#include "platform/streams.h"
#include "report/summary.h"
#include "report/text_format.h"
#include "report/texts.h"
#include "tiff/entry.h"
#include "tiff/load.h"
#include "tiff/visited_offsets.h"

namespace {

constexpr uint64_t kCountSize = 2;
constexpr uint64_t kEntrySize = 12;
constexpr uint64_t kNextOffsetSize = 4;

}  // namespace

int reportIfd(InspectionContext& context, uint32_t ifdIndex, uint32_t* offset) {
    if (!isLoaded(context) || offset == nullptr) return 0;
    uint64_t ifdStart = *offset;
    if (!fitsInImage(context, ifdStart, kCountSize)) {
        reportFormatError(context);
        return 0;
    }
    uint32_t count = readU16(context, *offset);
    uint64_t tableStart = ifdStart + kCountSize;
    uint64_t tableEnd = tableStart + kEntrySize * count;
    if (!fitsInImage(context, tableStart, kEntrySize * count) || !fitsInImage(context, tableEnd, kNextOffsetSize)) {
        reportFormatError(context);
        return 0;
    }
    uint32_t nextOffset = readU32(context, static_cast<uint32_t>(tableEnd));
    *offset = nextOffset;

    if (context.mode != OutputMode::Short) {
        std::string lines = formatText(texts::kIfdLine.bytes.data(), ifdIndex, count, nextOffset, nextOffset);
        lines += "  No.: Tag, Type        x Cnt\n";
        platform::writeReport(lines);
    }
    for (uint32_t i = 0; i < count; ++i) {
        int result = reportEntry(context, static_cast<uint32_t>(tableStart + kEntrySize * i), i);
        if (result != 1) return result;
    }
    return 1;
}

int walkIfdChain(InspectionContext& context) {
    if (!isLoaded(context)) return 0;
    uint32_t offset = readU32(context, 4);
    uint32_t counter = 0;
    context.ifdIndex = 0;
    VisitedOffsets visited;
    visited.imageSize = context.imageSize;
    checkAndRecordOffset(visited, offset);
    for (;;) {
        resetSummary(context);
        int result = reportIfd(context, counter, &offset);
        if (result != 1) return result;
        if (context.mode == OutputMode::Short) platform::writeReport(formatSummaryRow(context));
        ++counter;
        context.ifdIndex = counter;
        if (offset == 0) return 1;
        // A chain that leads back to an IFD already reported would never end.
        if (checkAndRecordOffset(visited, offset)) {
            reportFormatError(context);
            return 0;
        }
    }
}
