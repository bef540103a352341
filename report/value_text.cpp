#include "report/value_text.h"

#include "platform/streams.h"
#include "report/summary.h"
#include "report/text_format.h"
#include "report/texts.h"

namespace {

constexpr size_t kSpillSize = size_t{1} << 20;

// How many values the text shows: all of them, or dumpLimit when that is smaller.
uint32_t effectiveCount(const InspectionContext& context, uint32_t count) {
    return (context.dumpLimit != 0 && context.dumpLimit < count) ? context.dumpLimit : count;
}

void spillIfLarge(TextOut& out) {
    if (out.spill && out.text.size() >= kSpillSize) {
        platform::writeReport(out.text);
        out.text.clear();
    }
}

void endListing(TextOut& out, uint32_t shown, uint32_t count) {
    if (shown < count) out.text += texts::kContinuationMarker.bytes;
}

// Rows of the 2- and 4-byte listings: "          %4u, %0*x (%5u)\n".
template <int HexDigits, typename Read>
void listUnits(const InspectionContext& context, uint32_t valueOffset, uint32_t count, unsigned unitSize,
               CapturedValues& captured, TextOut* out, Read read) {
    captured.slot[0] = read(context, valueOffset);
    if (count >= 2) captured.slot[1] = read(context, valueOffset + unitSize);
    if (out == nullptr) return;
    uint32_t shown = effectiveCount(context, count);
    std::string& text = out->text;
    if (shown <= 1) {
        appendHex(text, captured.slot[0], HexDigits);
        text += " (";
        appendDecimal(text, captured.slot[0], 0);
        text += ')';
        return;
    }
    text += '\n';
    for (uint32_t i = 0; i < shown; ++i) {
        uint32_t value = read(context, valueOffset + i * unitSize);
        text.append(10, ' ');
        appendDecimal(text, i, 4);
        text += ", ";
        appendHex(text, value, HexDigits);
        text += " (";
        appendDecimal(text, value, 5);
        text += ")\n";
        spillIfLarge(*out);
    }
    endListing(*out, shown, count);
}

}  // namespace

void listBytes(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
               TextOut* out) {
    captured.slot[0] = readU8(context, valueOffset);
    if (count >= 2) captured.slot[1] = readU8(context, valueOffset + 1);
    if (out == nullptr) return;
    uint32_t shown = effectiveCount(context, count);
    std::string& text = out->text;
    if (shown <= 1) {
        appendHex(text, captured.slot[0], 2);
        text += " (";
        appendDecimal(text, captured.slot[0], 0);
        text += ')';
        return;
    }
    // Sixteen bytes to a row; the rows are numbered, the bytes are not.
    for (uint32_t j = 0; j < shown; ++j) {
        if (j % 16 == 0) {
            text += '\n';
            text.append(10, ' ');
            appendDecimal(text, j / 16, 4);
            text += ':';
            spillIfLarge(*out);
        }
        appendHex(text, readU8(context, valueOffset + j), 2);
        text += ' ';
    }
    text += '\n';
    endListing(*out, shown, count);
}

void listShorts(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
                TextOut* out) {
    listUnits<4>(context, valueOffset, count, 2, captured, out, readU16);
}

void listLongs(const InspectionContext& context, uint32_t valueOffset, uint32_t count, CapturedValues& captured,
               TextOut* out) {
    listUnits<8>(context, valueOffset, count, 4, captured, out, readU32);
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
    text += '\n';
    for (uint32_t i = 0; i < shown; ++i) {
        uint32_t high = 0, low = 0;
        readPair(context, valueOffset + i * 8, &high, &low);
        text.append(10, ' ');
        appendDecimal(text, i, 4);
        text += ", ";
        appendHex(text, high, 8);
        text += ':';
        appendHex(text, low, 8);
        text += " (";
        appendDecimal(text, high, 5);
        text += ':';
        appendDecimal(text, low, 5);
        text += ")\n";
        spillIfLarge(*out);
    }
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
