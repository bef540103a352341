#include "report/value_text.h"

#include <memory>

#include "platform/streams.h"
#include "report/summary.h"
#include "report/text_format.h"
#include "report/texts.h"
#include "tiff/checks.h"

namespace {

constexpr size_t kBlockBytes = size_t{256} << 10;
constexpr std::string_view kRowIndent = "          ";

// How many values the text shows: all of them, or dumpLimit when that is smaller.
uint32_t effectiveCount(const InspectionContext& context, uint32_t count) {
    return (context.dumpLimit != 0 && context.dumpLimit < count) ? context.dumpLimit : count;
}

// Hands a block of finished rows on. A full block of a big listing goes to the
// report stream as it is (after whatever text came before it), so the listing
// is never held whole nor copied; smaller ones join the text.
void appendBlock(TextOut& out, const char* data, size_t size, bool fullBlock) {
    if (out.spill && fullBlock) {
        platform::writeReport(out.text);
        out.text.clear();
        platform::writeReport(std::string_view(data, size));
        return;
    }
    out.text.append(data, size);
}

void endListing(TextOut& out, uint32_t shown, uint32_t count) {
    if (shown < count) out.text += texts::kContinuationMarker.bytes;
}

// The single-value text: "%0*x (%u)".
void appendSingle(std::string& text, uint32_t value, int hexDigits) {
    appendHex(text, value, hexDigits);
    text += " (";
    appendDecimal(text, value, 0);
    text += ')';
}

// Calls writeRow(p, i, number) for rows 0 to rows - 1, number being i as text,
// each into at most maxRow bytes, through a raw pointer into a scratch block
// that is never zero-filled.
template <typename WriteRow>
void writeRows(TextOut& out, uint32_t rows, size_t maxRow, WriteRow writeRow) {
    uint32_t rowsPerBlock = static_cast<uint32_t>(kBlockBytes / maxRow);
    uint32_t blockRows = rows < rowsPerBlock ? rows : rowsPerBlock;
    std::unique_ptr<char[]> block(new char[blockRows * maxRow]);
    RowNumber number;
    for (uint32_t i = 0; i < rows;) {
        uint32_t blockEnd = rows - i > blockRows ? i + blockRows : rows;
        char* p = block.get();
        for (; i < blockEnd; ++i, number.increment()) {
            [[maybe_unused]] char* rowStart = p;
            p = writeRow(p, i, number);
            // A row longer than maxRow would run into the next one, and past the
            // block's end at the last; fixed-width stores reach at most maxRow too.
            PAGELENS_CHECK(p >= rowStart && static_cast<size_t>(p - rowStart) <= maxRow);
            PAGELENS_CHECK(p <= block.get() + size_t{blockRows} * maxRow);
        }
        appendBlock(out, block.get(), static_cast<size_t>(p - block.get()), blockRows == rowsPerBlock);
    }
}

// The 2- and 4-byte listings: "\n", then rows "          %4u, %0*x (%5u)\n".
template <int HexDigits, typename Read>
void listUnits(const InspectionContext& context, uint32_t valueOffset, uint32_t count, unsigned unitSize,
               CapturedValues& captured, TextOut* out, Read read) {
    captured.slot[0] = read(context, valueOffset);
    if (count >= 2) captured.slot[1] = read(context, valueOffset + unitSize);
    if (out == nullptr) return;
    uint32_t shown = effectiveCount(context, count);
    if (shown <= 1) {
        appendSingle(out->text, captured.slot[0], HexDigits);
        return;
    }
    out->text += '\n';
    writeRows(*out, shown, 10 + 10 + 2 + HexDigits + 2 + 10 + 2, [&](char* p, uint32_t i, const RowNumber& number) {
        uint32_t value = read(context, valueOffset + i * unitSize);
        p = putText(p, kRowIndent);
        p = number.put(p);
        p = putText(p, ", ");
        p = putHexFixed<HexDigits>(p, value);
        p = putText(p, " (");
        p = putDecimalWidth<5>(p, value);
        return putText(p, ")\n");
    });
    endListing(*out, shown, count);
}

}  // namespace

void listBytes(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
               TextOut* out) {
    captured.slot[0] = readU8(context, valueOffset);
    if (count >= 2) captured.slot[1] = readU8(context, valueOffset + 1);
    if (out == nullptr) return;
    uint32_t shown = effectiveCount(context, count);
    if (shown <= 1) {
        appendSingle(out->text, captured.slot[0], 2);
        return;
    }
    // Sixteen bytes to a row; the rows are numbered, the bytes are not. A row
    // head is written only when a byte follows it.
    uint32_t rows = shown / 16 + (shown % 16 != 0 ? 1 : 0);
    writeRows(*out, rows, 1 + 10 + 10 + 1 + 16 * 3, [&](char* p, uint32_t row, const RowNumber& number) {
        *p++ = '\n';
        p = putText(p, kRowIndent);
        p = number.put(p);
        *p++ = ':';
        uint32_t first = row * 16;
        uint32_t last = shown - first > 16 ? first + 16 : shown;
        PAGELENS_CHECK(last - first <= 16);
        for (uint32_t j = first; j < last; ++j) {
            p = putHexFixed<2>(p, readU8(context, valueOffset + j));
            *p++ = ' ';
        }
        return p;
    });
    out->text += '\n';
    endListing(*out, shown, count);
}

void listShorts(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
                TextOut* out) {
    listUnits<4>(context, valueOffset, count, 2, captured, out,
                 [](const InspectionContext& c, uint32_t offset) { return readU16(c, offset); });
}

void listLongs(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
               TextOut* out) {
    listUnits<8>(context, valueOffset, count, 4, captured, out,
                 [](const InspectionContext& c, uint32_t offset) { return readU32(c, offset); });
}

void listPairs(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
               TextOut* out) {
    readPair(context, valueOffset, &captured.slot[0], &captured.slot[1]);
    if (out == nullptr) return;
    uint32_t shown = effectiveCount(context, count);
    std::string& text = out->text;
    if (shown <= 1) {
        appendHex(text, captured.slot[0], 8);
        text += ':';
        appendHex(text, captured.slot[1], 8);
        text += " (";
        appendDecimal(text, captured.slot[0], 0);
        text += ':';
        appendDecimal(text, captured.slot[1], 0);
        text += ')';
        return;
    }
    // "          %4u, %08x:%08x (%5u:%5u)\n", high word first.
    text += '\n';
    writeRows(*out, shown, 10 + 10 + 2 + 8 + 1 + 8 + 2 + 10 + 1 + 10 + 2, [&](char* p, uint32_t i, const RowNumber& number) {
        uint32_t high = 0, low = 0;
        readPair(context, valueOffset + i * 8, &high, &low);
        p = putText(p, kRowIndent);
        p = number.put(p);
        p = putText(p, ", ");
        p = putHexFixed<8>(p, high);
        *p++ = ':';
        p = putHexFixed<8>(p, low);
        p = putText(p, " (");
        p = putDecimalWidth<5>(p, high);
        *p++ = ':';
        p = putDecimalWidth<5>(p, low);
        return putText(p, ")\n");
    });
    endListing(*out, shown, count);
}

void formatValueInto(InspectionContext& context, uint32_t valueOffset, unsigned unitSize, uint32_t count,
                     uint16_t tag, CapturedValues& captured, TextOut* out) {
    captured = CapturedValues{};
    if (count == 0) return;
    switch (unitSize) {
        case 1: listBytes(context, valueOffset, count, captured, out); break;
        case 2: listShorts(context, valueOffset, count, captured, out); break;
        case 4: listLongs(context, valueOffset, count, captured, out); break;
        case 8: listPairs(context, valueOffset, count, captured, out); break;
        default: break;  // an unnamed field type: no text, nothing captured
    }
    captureSummary(context, tag, captured);
}

std::string formatValue(InspectionContext& context, uint32_t valueOffset, unsigned unitSize, uint32_t count,
                        uint16_t tag, CapturedValues& captured) {
    TextOut out;
    formatValueInto(context, valueOffset, unitSize, count, tag, captured, &out);
    return std::move(out.text);
}
