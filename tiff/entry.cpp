#include "tiff/entry.h"

#include "platform/streams.h"
#include "report/code_names.h"
#include "report/text_format.h"
#include "report/value_text.h"
#include "tiff/load.h"
#include "tiff/tables.h"

namespace {

constexpr uint64_t kEntrySize = 12;
constexpr uint64_t kInlineValueBytes = 4;

// "  %02u : %d, %u(%9s)x%2u / %17s / ", everything of the line before the values.
void appendLineHead(std::string& line, uint32_t entryIndex, const DirectoryEntry& entry, std::string_view type,
                    std::string_view tag) {
    line += "  ";
    appendDecimal(line, entryIndex, 2, '0');
    line += " : ";
    appendDecimal(line, entry.tag, 0);
    line += ", ";
    appendDecimal(line, entry.typeCode, 0);
    line += '(';
    appendRightAligned(line, type, 9);
    line += ")x";
    appendDecimal(line, entry.count, 2);
    line += " / ";
    appendRightAligned(line, tag, 17);
    line += " / ";
}

}  // namespace

DirectoryEntry readDirectoryEntry(const InspectionContext& context, uint32_t entryOffset) {
    DirectoryEntry entry;
    entry.tag = static_cast<uint16_t>(readU16(context, entryOffset));
    entry.typeCode = static_cast<uint16_t>(readU16(context, entryOffset + 2));
    entry.count = readU32(context, entryOffset + 4);
    entry.valueField = readU32(context, entryOffset + 8);
    return entry;
}

int reportEntry(InspectionContext& context, uint32_t entryOffset, uint32_t entryIndex) {
    if (!isLoaded(context)) return 0;
    if (!fitsInImage(context, entryOffset, kEntrySize)) {
        reportFormatError(context);
        return 0;
    }
    DirectoryEntry entry = readDirectoryEntry(context, entryOffset);
    unsigned unitSize = 0;
    std::string_view type = typeName(entry.typeCode, &unitSize);

    // Values of four bytes or less sit in the entry itself.
    uint64_t byteCount = uint64_t{entry.count} * unitSize;
    uint32_t valueOffset = byteCount > kInlineValueBytes ? entry.valueField : entryOffset + 8;
    if (!fitsInImage(context, valueOffset, byteCount)) {
        reportFormatError(context);
        return 0;
    }

    CapturedValues captured;
    if (context.mode == OutputMode::Short) {
        // No line is printed, but the values are still captured for the summary.
        formatValueInto(context, valueOffset, unitSize, entry.count, entry.tag, captured, nullptr);
        return 1;
    }
    TextOut line;
    line.spill = true;
    line.text.reserve(128);
    appendLineHead(line.text, entryIndex, entry, type, tagName(entry.tag));
    formatValueInto(context, valueOffset, unitSize, entry.count, entry.tag, captured, &line);
    appendMeaningSuffix(line.text, captured, entry.count < 2 ? entry.count : 2, entry.tag);
    line.text += '\n';
    platform::writeReport(line.text);
    return 1;
}
