#include "report/value_text.h"

#include "platform/checks.h"
#include "platform/report_stream.h"
#include "report/text_format.h"
#include "report/texts.h"

namespace {

constexpr size_t kBlockBytes = platform::kMaxReservation;
constexpr std::string_view kRowIndent = "          ";

// How many values the text shows: all of them, or dumpLimit when that is smaller.
uint32_t effectiveCount(const InspectionContext& context, uint32_t count) {
    return (context.dumpLimit != 0 && context.dumpLimit < count) ? context.dumpLimit : count;
}

// The text before a listing joins the stream; the rows follow it there.
void startListing(char* out) {
    platform::commitReport(out);
}

// The caller's room after a listing: the closing text, then the continuation
// marker when the listing stopped short of the last value.
char* endListing(uint32_t shown, uint32_t count, std::string_view closing = "") {
    char* p = platform::reserveReport(closing.size() + texts::roomFor(texts::kContinuationMarker) + kLineTailRoom);
    p = putText(p, closing);
    if (shown < count) p = putText(p, texts::written(texts::kContinuationMarker));
    return p;
}

// The single-value text: "%0*x (%u)".
template <int HexDigits>
char* putSingle(char* p, uint32_t value) {
    p = putHexFixed<HexDigits>(p, value);
    p = putText(p, " (");
    p = putDecimal(p, value, 0);
    *p++ = ')';
    return p;
}

// Calls writeRow(p, i, number) for rows 0 to rows - 1, number being i as text,
// each into at most maxRow bytes, straight into the report stream's room, one
// block at a time.
template <typename WriteRow>
void writeRows(uint32_t rows, size_t maxRow, WriteRow writeRow) {
    const uint32_t rowsPerBlock = static_cast<uint32_t>(kBlockBytes / maxRow);
    RowNumber number;
    for (uint32_t i = 0; i < rows;) {
        uint32_t blockRows = rows - i < rowsPerBlock ? rows - i : rowsPerBlock;
        char* const block = platform::reserveReport(blockRows * maxRow);
        char* p = block;
        for (uint32_t blockEnd = i + blockRows; i < blockEnd; ++i, number.increment()) {
            [[maybe_unused]] char* rowStart = p;
            p = writeRow(p, i, number);
            // A row longer than maxRow would run into the next one, and past the
            // reserved room at the last; fixed-width stores reach at most maxRow too.
            PAGELENS_CHECK(p >= rowStart && static_cast<size_t>(p - rowStart) <= maxRow);
        }
        platform::commitReport(p);
    }
}

// The 2- and 4-byte listings: "\n", then rows "          %4u, %0*x (%5u)\n".
template <int HexDigits, typename Read>
char* listUnits(const InspectionContext& context, uint32_t valueOffset, uint32_t count, unsigned unitSize,
                char* out, Read read) {
    uint32_t shown = effectiveCount(context, count);
    if (shown <= 1) return putSingle<HexDigits>(out, read(context, valueOffset));
    *out++ = '\n';
    startListing(out);
    writeRows(shown, 10 + 10 + 2 + HexDigits + 2 + 10 + 2, [&](char* p, uint32_t i, const RowNumber& number) {
        uint32_t value = read(context, valueOffset + i * unitSize);
        p = putText(p, kRowIndent);
        p = number.put(p);
        p = putText(p, ", ");
        p = putHexFixed<HexDigits>(p, value);
        p = putText(p, " (");
        p = putDecimalWidth<5>(p, value);
        return putText(p, ")\n");
    });
    return endListing(shown, count);
}

// One per unit size (1, 2, 4, 8), with the contract of formatValue; count is at
// least 1.
char* listBytes(const InspectionContext& context, uint32_t valueOffset, uint32_t count, char* out) {
    uint32_t shown = effectiveCount(context, count);
    if (shown <= 1) return putSingle<2>(out, readU8(context, valueOffset));
    startListing(out);
    // Sixteen bytes to a row; the rows are numbered, the bytes are not. A row
    // head is written only when a byte follows it.
    uint32_t rows = shown / 16 + (shown % 16 != 0 ? 1 : 0);
    writeRows(rows, 1 + 10 + 10 + 1 + 16 * 3, [&](char* p, uint32_t row, const RowNumber& number) {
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
    return endListing(shown, count, "\n");
}

char* listShorts(const InspectionContext& context, uint32_t valueOffset, uint32_t count, char* out) {
    return listUnits<4>(context, valueOffset, count, 2, out,
                        [](const InspectionContext& c, uint32_t offset) { return readU16(c, offset); });
}

char* listLongs(const InspectionContext& context, uint32_t valueOffset, uint32_t count, char* out) {
    return listUnits<8>(context, valueOffset, count, 4, out,
                        [](const InspectionContext& c, uint32_t offset) { return readU32(c, offset); });
}

char* listPairs(const InspectionContext& context, uint32_t valueOffset, uint32_t count, char* out) {
    uint32_t shown = effectiveCount(context, count);
    if (shown <= 1) {
        uint32_t high = 0, low = 0;
        readPair(context, valueOffset, &high, &low);
        out = putHexFixed<8>(out, high);
        *out++ = ':';
        out = putHexFixed<8>(out, low);
        out = putText(out, " (");
        out = putDecimal(out, high, 0);
        *out++ = ':';
        out = putDecimal(out, low, 0);
        *out++ = ')';
        return out;
    }
    // "          %4u, %08x:%08x (%5u:%5u)\n", high word first.
    *out++ = '\n';
    startListing(out);
    writeRows(shown, 10 + 10 + 2 + 8 + 1 + 8 + 2 + 10 + 1 + 10 + 2, [&](char* p, uint32_t i, const RowNumber& number) {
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
    return endListing(shown, count);
}

}  // namespace

char* formatValue(const InspectionContext& context, uint32_t valueOffset, unsigned unitSize, uint32_t count,
                  char* out) {
    if (count == 0) return out;
    switch (unitSize) {
        case 1: return listBytes(context, valueOffset, count, out);
        case 2: return listShorts(context, valueOffset, count, out);
        case 4: return listLongs(context, valueOffset, count, out);
        case 8: return listPairs(context, valueOffset, count, out);
        default: return out;  // an unnamed field type: no text
    }
}
