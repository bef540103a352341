#include "check/json_writer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "check/utf8.h"

namespace {

void appendEscape(std::string& out, uint32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(codePoint));
    out += buffer;
}

}  // namespace

bool appendJsonString(std::string& out, std::string_view bytes) {
    bool valid = true;
    size_t i = 0;
    while (i < bytes.size()) {
        // Keys, names and most texts are printable ASCII: such a run goes in
        // one piece.
        size_t plain = i;
        while (plain < bytes.size() && needsNoEscape(static_cast<uint8_t>(bytes[plain]))) ++plain;
        out.append(bytes.data() + i, plain - i);
        i = plain;
        if (i == bytes.size()) break;
        uint8_t c = static_cast<uint8_t>(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            appendEscape(out, c);
            ++i;
        } else if (uint32_t codePoint = 0; size_t length = utf8SequenceLength(bytes.substr(i), codePoint)) {
            // Valid JSON as they are, but a line splitter ends a line at U+2028,
            // U+2029 and U+0085, and a viewer turns text around at the bidi
            // controls: such characters are written escaped.
            if (movesTheLine(codePoint)) {
                appendEscape(out, codePoint);
            } else {
                out.append(bytes.substr(i, length));
            }
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            valid = false;
            ++i;
        }
    }
    return valid;
}

std::string hexBytes(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (char b : bytes) {
        uint8_t c = static_cast<uint8_t>(b);
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
    }
    return text;
}

bool JsonWriter::string(std::string_view bytes) {
    // Most strings are short and plain: the comma, the quotes and the text go
    // into the buffer in one piece. The others are escaped straight into out.
    if (bytes.size() + 4 <= kPendingSize &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return needsNoEscape(static_cast<uint8_t>(c)); })) {
        quoted(bytes, false);
        return true;
    }
    char comma;
    size_t length = separator(&comma);
    flush();
    out.append(&comma, length);
    out += '"';
    bool valid = appendJsonString(out, bytes);
    out += '"';
    return valid;
}

void JsonWriter::signedNumber(int64_t value) {
    char* at = room(21);
    size_t length = separator(at);
    used += static_cast<size_t>(std::to_chars(at + length, at + 21, value).ptr - at);
}

void JsonWriter::real(double value) {
    char* at = room(32);
    size_t length = separator(at);
    if (!std::isfinite(value)) {
        std::memcpy(at + length, "null", 4);
        used += length + 4;
        return;
    }
    used += length + static_cast<size_t>(std::snprintf(at + length, 32 - length, "%.17g", value));
}

void JsonWriter::boolean(bool value) {
    char* at = room(6);
    size_t length = separator(at);
    std::memcpy(at + length, value ? "true" : "false", value ? 4 : 5);
    used += length + (value ? 4 : 5);
}

void JsonWriter::null() {
    char* at = room(5);
    size_t length = separator(at);
    std::memcpy(at + length, "null", 4);
    used += length + 4;
}

void JsonWriter::field(std::string_view name, std::string_view text) {
    key(name);
    string(text);
}
