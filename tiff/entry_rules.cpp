// The checks of one entry against the row of its tag: type, count, the values
// a definition forbids, and the form of text values.
#include <algorithm>

#include "tiff/byte_order.h"
#include "tiff/walk_state.h"

namespace {

bool listed(std::span<const uint32_t> codes, uint64_t value) {
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}

// Bits that no flag of the list stands for.
uint64_t unknownBits(std::span<const uint32_t> flags, uint64_t value) {
    for (uint32_t flag : flags) value &= ~uint64_t{flag};
    return value;
}

bool countAllowed(const TagRule& rule, uint64_t count, uint64_t samplesPerPixel) {
    switch (rule.countRule) {
        case CountRule::Exactly: return count == rule.count;
        case CountRule::PerSample: return count == samplesPerPixel;
        default: return true;
    }
}

// Strip and tile offsets and sizes are judged by their number against the
// image (strip-count), not here.
bool countJudgedElsewhere(const TagRule& rule) {
    return rule.points == Points::StripOffsets || rule.points == Points::StripByteCounts ||
           rule.points == Points::TileOffsets || rule.points == Points::TileByteCounts;
}

// "YYYY:MM:DD HH:MM:SS" and its NUL. Exif lets an unknown date be blanks: in
// every place but the colons, or in all places.
bool isDateTime(std::span<const uint8_t> text) {
    constexpr std::string_view kPattern = "dddd:dd:dd dd:dd:dd";
    if (text.size() != kPattern.size() + 1 || text.back() != 0) return false;
    bool digits = true, blanks = true, allBlank = true;
    for (size_t i = 0; i < kPattern.size(); ++i) {
        bool digitPlace = kPattern[i] == 'd';
        uint8_t c = text[i];
        if (digitPlace ? !(c >= '0' && c <= '9') : c != static_cast<uint8_t>(kPattern[i])) digits = false;
        if (digitPlace ? c != ' ' : c != static_cast<uint8_t>(kPattern[i])) blanks = false;
        if (c != ' ') allBlank = false;
    }
    return digits || blanks || allBlank;
}

// A value that the tag's definition forbids: the first such value, or none.
bool forbiddenValue(Walk& walk, const DecodedEntry& entry, uint64_t& value) {
    switch (entry.rule->values) {
        case ValueRule::NotZero:
            value = firstInteger(walk, &entry, 1);
            return value == 0;
        case ValueRule::NoneZero:
            if (!entryIntegers(walk, entry, walk.numbers)) return false;
            value = 0;
            return std::find(walk.numbers.begin(), walk.numbers.end(), 0) != walk.numbers.end();
        case ValueRule::MultipleOf16:
            value = firstInteger(walk, &entry, 16);
            return value == 0 || value % 16 != 0;
        case ValueRule::Codes:
            if (!entryIntegers(walk, entry, walk.numbers)) return false;
            for (uint64_t code : walk.numbers) {
                if (!listed(entry.rule->codes, code)) {
                    value = code;
                    return true;
                }
            }
            return false;
        case ValueRule::Flags:
            value = firstInteger(walk, &entry, 0);
            return unknownBits(entry.rule->codes, value) != 0;
        case ValueRule::Resolution: {
            // A resolution of 0, or one whose denominator is 0, gives no size.
            if (entry.type != kTypeRational) return false;
            std::span<const uint8_t> ratio = entryValues(walk, entry, 1, walk.valueScratch);
            if (ratio.size() < 8) return false;
            value = 0;
            return load32(walk.big, ratio.data()) == 0 || load32(walk.big, ratio.data() + 4) == 0;
        }
        default:
            return false;
    }
}

// The checks of the tag's definition; false when the entry is found wrong
// enough that its values are not worth reading.
bool checkDefinition(Walk& walk, uint32_t index, const DecodedEntry& entry, uint64_t samplesPerPixel) {
    const TagRule& rule = *entry.rule;
    if (rule.types != 0 && (rule.types & (uint32_t{1} << entry.type)) == 0) {
        Finding finding = entryFinding(walk, FindingId::TagType, index, entry);
        finding.detail[0] = entry.type;
        addFinding(walk, index, finding);
        return false;
    }
    if (!countJudgedElsewhere(rule) && !countAllowed(rule, entry.count, samplesPerPixel)) {
        Finding finding = entryFinding(walk, FindingId::TagCount, index, entry);
        finding.detail[0] = entry.count;
        finding.detail[1] = rule.countRule == CountRule::PerSample ? samplesPerPixel : rule.count;
        addFinding(walk, index, finding);
        return false;
    }
    uint64_t value = 0;
    if (entry.valuesInFile && entry.count != 0 && forbiddenValue(walk, entry, value)) {
        Finding finding = entryFinding(walk, FindingId::ValueRange, index, entry);
        finding.detail[0] = value;
        addFinding(walk, index, finding);
    }
    return true;
}

// Text of any tag, known or not, ends with a NUL, so a count of 0 leaves
// it unterminated too, as libtiff reads it.
void checkText(Walk& walk, uint32_t index, const DecodedEntry& entry) {
    if (entry.count == 0) {
        addFinding(walk, index, entryFinding(walk, FindingId::AsciiUnterminated, index, entry));
        return;
    }
    if (!entry.valuesInFile) return;
    std::vector<uint8_t>& scratch = walk.valueScratch;
    std::span<const uint8_t> last =
        entry.isInline ? std::span<const uint8_t>(entry.field + entry.count - 1, 1)
                       : bytesAt(walk.file, entry.valueOffset + entry.count - 1, 1, scratch);
    if (!last.empty() && last[0] != 0) {
        addFinding(walk, index, entryFinding(walk, FindingId::AsciiUnterminated, index, entry));
        return;
    }
    if (entry.rule != nullptr && entry.rule->values == ValueRule::DateTime &&
        !isDateTime(entryValues(walk, entry, entry.count, scratch))) {
        addFinding(walk, index, entryFinding(walk, FindingId::ValueFormat, index, entry));
    }
}

}  // namespace

void checkEntryRules(Walk& walk, uint32_t index, const DecodedEntry& entry, uint64_t samplesPerPixel) {
    if (!entry.first || entry.unit == 0) return;
    if (entry.rule != nullptr && !checkDefinition(walk, index, entry, samplesPerPixel)) return;
    if (entry.type == kTypeAscii) checkText(walk, index, entry);
}
