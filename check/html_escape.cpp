#include "check/html_escape.h"

#include <cstdint>

#include "check/utf8.h"

namespace {

// Code points that HTML5 calls parse errors in the input stream and XML 1.0
// does not allow: the C0 and C1 controls (a tab or line feed in a file name is
// shown, not obeyed), DEL and the noncharacters; and those that would move a
// name's text to another line or turn it around in a viewer.
bool passesAsText(uint32_t codePoint) {
    if (codePoint < 0x20 || codePoint == 0x7F || movesTheLine(codePoint)) return false;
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
