#include "check/json_writer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "check/utf8.h"

namespace {

void appendEscape(std::string& out, uint32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(codePoint));
    out += buffer;
}

bool needsNoEscape(uint8_t c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

template <typename Integer>
void appendInteger(std::string& out, Integer value) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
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

size_t JsonWriter::separator(char* at) {
    if (afterKey) {
        afterKey = false;
        return 0;
    }
    if (depth == 0) return 0;
    uint64_t bit = uint64_t{1} << (std::min<uint32_t>(depth, 64) - 1);
    bool comma = (hasItems & bit) != 0;
    hasItems |= bit;
    if (comma) *at = ',';
    return comma ? 1 : 0;
}

void JsonWriter::beforeValue() {
    char comma;
    if (separator(&comma) != 0) out += comma;
}

void JsonWriter::open(char bracket) {
    char text[2];
    size_t length = separator(text);
    text[length++] = bracket;
    out.append(text, length);
    ++depth;
    if (depth <= 64) hasItems &= ~(uint64_t{1} << (depth - 1));
}

void JsonWriter::close(char bracket) {
    out += bracket;
    if (depth > 0) --depth;
}

void JsonWriter::beginObject() { open('{'); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('['); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::key(std::string_view name) {
    // Keys are the program's own names, never the file's: plain ASCII, written
    // as they are, comma, quotes and colon in the same piece when short.
    assert(std::all_of(name.begin(), name.end(), [](char c) { return needsNoEscape(static_cast<uint8_t>(c)); }));
    char text[48];
    if (name.size() <= sizeof text - 4) {
        size_t length = separator(text);
        text[length++] = '"';
        std::memcpy(text + length, name.data(), name.size());
        length += name.size();
        text[length++] = '"';
        text[length++] = ':';
        out.append(text, length);
    } else {
        beforeValue();
        out += '"';
        out += name;
        out += "\":";
    }
    afterKey = true;
}

bool JsonWriter::string(std::string_view bytes) {
    beforeValue();
    out += '"';
    bool valid = appendJsonString(out, bytes);
    out += '"';
    return valid;
}

void JsonWriter::number(uint64_t value) {
    beforeValue();
    appendInteger(out, value);
}

void JsonWriter::signedNumber(int64_t value) {
    beforeValue();
    appendInteger(out, value);
}

void JsonWriter::real(double value) {
    beforeValue();
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    out += buffer;
}

void JsonWriter::boolean(bool value) {
    beforeValue();
    out += value ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    out += "null";
}

void JsonWriter::field(std::string_view name, uint64_t value) {
    key(name);
    number(value);
}

void JsonWriter::field(std::string_view name, std::string_view text) {
    key(name);
    string(text);
}
