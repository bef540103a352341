#include "check/json_writer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "check/utf8.h"
#include "platform/report_stream.h"

namespace {

// The room the writer takes of the report stream's buffer at a time.
constexpr size_t kReportRoom = platform::kMaxReservation;
static_assert(kReportRoom >= JsonWriter::kMaxRoom);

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

JsonWriter::JsonWriter(ToReport) : at(nullptr), end(nullptr) {}

void JsonWriter::refill() {
    if (out != nullptr) {
        out->append(pending, static_cast<size_t>(at - pending));
        at = pending;
        return;
    }
    if (at != nullptr) platform::commitReport(at);
    at = platform::reserveReport(kReportRoom);
    end = at + kReportRoom;
}

void JsonWriter::flush() {
    if (out != nullptr) {
        refill();
        return;
    }
    if (at != nullptr) platform::commitReport(at);
    at = end = nullptr;  // the next item opens new room
}

void JsonWriter::put(std::string_view text) {
    while (!text.empty()) {
        size_t length = std::min(text.size(), kMaxRoom);
        std::memcpy(room(length), text.data(), length);
        at += length;
        text.remove_prefix(length);
    }
}

bool JsonWriter::string(std::string_view bytes) {
    // Most strings are short and plain: the comma, the quotes and the text go
    // into the room in one piece. The others are escaped first.
    if (bytes.size() + 4 <= kMaxRoom &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return needsNoEscape(static_cast<uint8_t>(c)); })) {
        quoted(bytes, false);
        return true;
    }
    char* p = room(2);
    p += separator(p);
    *p++ = '"';
    at = p;
    escaped.clear();
    bool valid = appendJsonString(escaped, bytes);
    put(escaped);
    *room(1) = '"';
    ++at;
    return valid;
}

void JsonWriter::signedNumber(int64_t value) {
    char* p = room(21);
    p += separator(p);
    at = putSigned(p, value);
}

char* putReal(char* p, double value) {
    if (!std::isfinite(value)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    char digits[32];
    int length = std::snprintf(digits, sizeof digits, "%.17g", value);
    std::memcpy(p, digits, static_cast<size_t>(length));
    return p + length;
}

void JsonWriter::real(double value) {
    char* p = room(32);
    p += separator(p);
    at = putReal(p, value);
}

void JsonWriter::boolean(bool value) {
    char* p = room(6);
    p += separator(p);
    std::memcpy(p, value ? "true" : "false", value ? 4 : 5);
    at = p + (value ? 4 : 5);
}

void JsonWriter::null() {
    char* p = room(5);
    p += separator(p);
    std::memcpy(p, "null", 4);
    at = p + 4;
}

void JsonWriter::field(std::string_view name, std::string_view text) {
    key(name);
    string(text);
}
