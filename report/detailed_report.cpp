#include "report/detailed_report.h"

#include "platform/report_stream.h"
#include "report/code_names.h"
#include "report/text_format.h"
#include "report/texts.h"
#include "report/value_text.h"
#include "tiff/tag_rules.h"

namespace {

// The entry line before its value text: at most 2 + 10 + 3 + 5 + 2 + 5 + 1 + 9
// + 2 + 10 + 3 + 24 (the longest tag name) + 3 bytes.
constexpr size_t kEntryHeadRoom = 96;
constexpr size_t kEntryLineRoom = kEntryHeadRoom + kSingleValueRoom + kMeaningSuffixRoom + 1;
static_assert(kLineTailRoom >= kMeaningSuffixRoom + 1);

constexpr std::string_view kColumnHeading = "  No.: Tag, Type        x Cnt\n";
// The IFD line and the column heading: its two labels in either form, four
// numbers of at most ten digits, "(", ")\n" and the rest in ASCII.
constexpr size_t kIfdLinesRoom = 5 + texts::roomFor(texts::kIfdLineEntryCount) +
                                 texts::roomFor(texts::kIfdLinePointer) + 4 * 10 + 3 + kColumnHeading.size();

}  // namespace

void printFileLines(const InspectionContext& context, const LoadFacts& facts) {
    if (facts.outcome == LoadOutcome::NotFound) return;
    platform::writeReport(formatText(texts::writtenFormat(texts::kFileNameLine), context.filePath->c_str()));
    if (!facts.opened) return;
    unsigned long long length = facts.length;
    platform::writeReport(formatText(texts::writtenFormat(texts::kFileSizeLine), length, length));
}

void printHeaderBlock(const InspectionContext&, const reader::TiffHeader& header) {
    const char* order = header.byteOrder == ByteOrder::LittleEndian ? "Little Endian" : "Big Endian";
    std::string block(texts::written(texts::kHeaderTitle));
    block += formatText(texts::writtenFormat(texts::kHeaderByteOrder), header.mark, order);
    block += formatText(texts::writtenFormat(texts::kHeaderVersion), header.version, header.version);
    block += formatText(texts::writtenFormat(texts::kHeaderIfdOffset), header.firstIfd, header.firstIfd);
    platform::writeReport(block);
}

void printIfdLines(const InspectionContext&, uint32_t ifdIndex, const reader::IfdTable& ifd) {
    // " IFD:%u  エントリカウント=%u IFDポインタ=0x%x(%u)\n", then the heading.
    char* p = platform::reserveReport(kIfdLinesRoom);
    p = putText(p, " IFD:");
    p = putDecimal(p, ifdIndex, 0);
    p = putText(p, texts::written(texts::kIfdLineEntryCount));
    p = putDecimal(p, ifd.entryCount, 0);
    p = putText(p, texts::written(texts::kIfdLinePointer));
    p = putHex(p, ifd.nextOffset, 0);
    *p++ = '(';
    p = putDecimal(p, ifd.nextOffset, 0);
    p = putText(p, ")\n");
    p = putText(p, kColumnHeading);
    platform::commitReport(p);
}

void printEntryLine(const InspectionContext& context, uint32_t entryIndex, const reader::DecodedEntry& decoded) {
    const reader::DirectoryEntry& entry = decoded.entry;
    char* p = platform::reserveReport(kEntryLineRoom);
    p = putText(p, "  ");
    p = putDecimal(p, entryIndex, 2, '0');
    p = putText(p, " : ");
    p = putDecimal(p, entry.tag, 0);
    p = putText(p, ", ");
    p = putDecimal(p, entry.typeCode, 0);
    // The widths count bytes of code page 932, which are the columns a Japanese
    // console fills. The names padded here are ASCII and written the same in
    // every text encoding, so the line keeps its columns in UTF-8 too.
    *p++ = '(';
    p = putRightAligned(p, tiff6Type(entry.typeCode).name, 9);
    p = putText(p, ")x");
    p = putDecimal(p, entry.count, 2);
    p = putText(p, " / ");
    p = putRightAligned(p, reportTagName(entry.tag), 17);
    p = putText(p, " / ");
    p = formatValue(context, decoded.valueOffset, decoded.unitSize, entry.count, p);
    p = putMeaningSuffix(p, decoded.first, entry.count < 2 ? entry.count : 2, entry.tag);
    *p++ = '\n';
    platform::commitReport(p);
}
