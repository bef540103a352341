#include "check/html_escape.h"

#include <cstdint>

namespace {

// Length of the well-formed UTF-8 sequence at the start of bytes (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), 0 when there is none;
// codePoint gets its value.
size_t utf8SequenceLength(std::string_view bytes, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // range of the second byte
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates U+D800..U+DFFF
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

// Code points that HTML5 calls parse errors in the input stream and XML 1.0
// does not allow: the C0 and C1 controls (a tab or line feed in a file name is
// shown, not obeyed), DEL and the noncharacters.
bool passesAsText(uint32_t codePoint) {
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F)) return false;
    if (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) return false;
    return (codePoint & 0xFFFE) != 0xFFFE;
}

void appendRawByte(std::string& out, uint8_t byte, RawByteStyle style) {
    static constexpr char kHex[] = "0123456789abcdef";
    if (style == RawByteStyle::Marked) out += "<span class=\"raw\">";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
    if (style == RawByteStyle::Marked) out += "</span>";
}

}  // namespace

void appendHtmlText(std::string& out, std::string_view bytes, RawByteStyle style) {
    while (!bytes.empty()) {
        uint32_t codePoint = 0;
        const size_t length = utf8SequenceLength(bytes, codePoint);
        if (length == 0 || !passesAsText(codePoint)) {
            // A sequence that is valid but not text (U+FFFE, a C1 control) shows
            // all of its bytes; an invalid one shows its first and starts again
            // at the next, which may begin a valid sequence.
            const size_t shown = length == 0 ? 1 : length;
            for (size_t i = 0; i < shown; ++i) appendRawByte(out, static_cast<uint8_t>(bytes[i]), style);
            bytes.remove_prefix(shown);
            continue;
        }
        switch (codePoint) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.append(bytes.data(), length); break;
        }
        bytes.remove_prefix(length);
    }
}
