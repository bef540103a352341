// Arbitrary bytes through the whole structure check of pagelens-check, its
// decoding step (libtiff and its codecs: a crash there is a crash of ours) and
// all its writers: text, text with the map, JSON with the map. The file is
// checked twice: held whole with entries and map kept, as for --json --map (the
// decoder then reads the bytes in place), and read piece by piece with nothing
// kept, as a file over the whole-file limit is read for the plain text.
// Keeping more, or reading another way, must change no finding, so both give
// the same text. Every byte is accounted for once, the
// map runs from the first byte to the last without a gap, and the JSON line
// parses.
#include <cstring>
#include <memory>

#include "check/file_result.h"
#include "decode/decode.h"
#include "check/json_output.h"
#include "check/text_output.h"
#include "fuzz/targets.h"
#include "tiff/structure_walk.h"

namespace fuzz {
namespace {

// A strict reader of one JSON value (RFC 8259): true when text[at..] starts
// with one, and at is moved past it. Strings must be UTF-8 without control
// characters; numbers keep JSON's form (no leading zeros, no NaN).
struct JsonReader {
    std::string_view text;
    size_t at = 0;

    bool more() const { return at < text.size(); }
    char peek() const { return more() ? text[at] : '\0'; }
    bool take(char c) {
        if (peek() != c) return false;
        ++at;
        return true;
    }
    bool word(std::string_view w) {
        if (text.substr(at, w.size()) != w) return false;
        at += w.size();
        return true;
    }
    bool digits() {
        size_t start = at;
        while (peek() >= '0' && peek() <= '9') ++at;
        return at > start;
    }
    bool number() {
        take('-');
        if (take('0')) {
            if (peek() >= '0' && peek() <= '9') return false;
        } else if (!digits()) {
            return false;
        }
        if (take('.') && !digits()) return false;
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        return true;
    }
    bool hexDigit() {
        char c = peek();
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        at += ok;
        return ok;
    }
    // One UTF-8 sequence, shortest form, no surrogates, at most U+10FFFF.
    bool utf8() {
        auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<uint8_t>(text[at + i]) : 0u; };
        unsigned lead = byte(0), length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                                                                              : lead < 0xF5 ? 4 : 0;
        if (length == 0) return false;
        for (unsigned i = 1; i < length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) return false;
        }
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0) ||
            (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90)) {
            return false;
        }
        at += length;
        return true;
    }
    bool string() {
        if (!take('"')) return false;
        while (more() && peek() != '"') {
            if (static_cast<uint8_t>(peek()) < 0x20) return false;
            if (take('\\')) {
                if (take('u')) {
                    for (int i = 0; i < 4; ++i) {
                        if (!hexDigit()) return false;
                    }
                } else if (std::string_view("\"\\/bfnrt").find(peek()) == std::string_view::npos || !more()) {
                    return false;
                } else {
                    ++at;
                }
            } else if (!utf8()) {
                return false;
            }
        }
        return take('"');
    }
    bool value(int depth) {
        if (depth > 16) return false;
        switch (peek()) {
            case '{': return items('}', depth, true);
            case '[': return items(']', depth, false);
            case '"': return string();
            case 't': return word("true");
            case 'f': return word("false");
            case 'n': return word("null");
            default: return number();
        }
    }
    bool items(char close, int depth, bool object) {
        ++at;
        if (take(close)) return true;
        do {
            if (object && !(string() && take(':'))) return false;
            if (!value(depth + 1)) return false;
        } while (take(','));
        return take(close);
    }
};

std::string accountingFault(const FileResult& result) {
    const StructureFacts& facts = result.facts;
    const ByteTotals& bytes = facts.bytes;
    if (bytes.referenced + bytes.unreferenced != result.size) return "referenced and unreferenced bytes miss the size";
    if (bytes.overlapping > bytes.referenced) return "more bytes overlap than are referenced";
    uint64_t position = 0;
    for (const MapSegment& segment : facts.map) {
        if (segment.start != position || segment.end <= segment.start) return "the map has a gap or an empty piece";
        // Without a header nothing refers to any byte: the file is one unreferenced stretch.
        if (!facts.tiff && segment.ownerCount != 0) return "an owner in the map of a file that is not TIFF";
        if (segment.listed > std::min<uint64_t>(segment.ownerCount, kMapOwnersListed)) {
            return "the map lists more owners than it counts";
        }
        position = segment.end;
    }
    return position == result.size ? "" : "the map stops before the end";
}

// A budget that keeps a crafted image's buffers well inside the fuzzer's memory
// limit, the same for both reads, so that both stop at the same place.
constexpr uint64_t kFuzzMemoryBudget = uint64_t{128} << 20;

std::string textOf(const FileResult& result, bool withMap) {
    std::string text;
    writeTextResult(result, withMap, TextForm{Language::Japanese, TextEncoding::Utf8}, text);
    return text;
}

}  // namespace

std::string structureCheck(const uint8_t* data, size_t size) {
    // The bytes in a buffer of exactly their size, so that AddressSanitizer sees
    // a read past the end.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
    if (size > 0) std::memcpy(copy.get(), data, size);
    const uint8_t* image = copy.get();

    FileResult full;
    full.name = "fuzz.tif";
    full.size = size;
    FileBytes whole;
    whole.size = size;
    whole.whole = image;
    CheckSettings kept{true, true, {}, kFuzzMemoryBudget};
    DecodeBuffers buffers;
    checkStructure(whole, kept, full.facts);
    decodeImages(whole, kept, full.facts, full.decode, buffers);
    judge(full);

    FileResult lean;
    lean.name = full.name;
    lean.size = size;
    FileBytes pieces;
    pieces.size = size;
    pieces.readAt = [image, size](uint64_t offset, uint64_t length, uint8_t* out) {
        if (offset > size || length > size - offset) return false;
        std::memcpy(out, image + offset, static_cast<size_t>(length));
        return true;
    };
    CheckSettings leanSettings;
    leanSettings.memoryBudget = kFuzzMemoryBudget;
    checkStructure(pieces, leanSettings, lean.facts);
    decodeImages(pieces, leanSettings, lean.facts, lean.decode, buffers);
    judge(lean);

    if (whole.readFailed || pieces.readFailed) return "a read inside the file failed";
    if (textOf(full, false) != textOf(lean, false)) return "findings differ with what is kept or how it is read";
    const DecodeTally& a = full.decode;
    const DecodeTally& b = lean.decode;
    if (a.decoded != b.decoded || a.failed != b.failed || a.notDecoded != b.notDecoded) {
        return "the decoding counts differ with how the file is read";
    }
    if (std::string fault = accountingFault(full); !fault.empty()) return fault;

    std::string withMap = textOf(full, true);
    if (withMap.empty() || withMap.back() != '\n') return "text output without its last line end";

    std::string json;
    writeJsonResult(full, true, json);
    JsonReader reader{json};
    if (reader.peek() != '{' || !reader.value(0) || !reader.take('\n') || reader.more()) {
        return "not one JSON object on one line, at byte " + std::to_string(reader.at);
    }
    return {};
}

}  // namespace fuzz
