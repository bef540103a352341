// A small streaming JSON writer: values go into the output text as they are
// written, so nothing is held that grows with the file. Strings are
// escaped as RFC 8259 asks (quote, backslash, control characters); bytes that
// are not UTF-8 become U+FFFD.
#pragma once

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "report/text_format.h"

// A byte that goes into a JSON string as it is: printable ASCII but the quote
// and the backslash.
inline bool needsNoEscape(uint8_t c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// The decimal digits of value at p; returns their end: the report's digit
// writer up to 32 bits, the library's above.
inline char* putUnsigned(char* p, uint64_t value) {
    return value <= UINT32_MAX ? putDecimal(p, static_cast<uint32_t>(value), 0) : std::to_chars(p, p + 20, value).ptr;
}

inline char* putSigned(char* p, int64_t value) {
    return value >= 0 ? putUnsigned(p, static_cast<uint64_t>(value)) : std::to_chars(p, p + 20, value).ptr;
}
// A real as JSON holds it, in at most 24 bytes: null for NaN and infinities.
char* putReal(char* p, double value);

// Items are written straight into a window of room: a buffer of the writer's
// own, emptied into a string, or the report stream's buffer itself, so that
// each item costs a few stores and the text is copied no more than once.
struct JsonWriter {
    // Into text: it holds all that was written only after flush() (or the
    // writer's end).
    explicit JsonWriter(std::string& text) : out(&text), at(pending), end(pending + kPendingSize) {}
    // Into the report stream: the writer holds a reservation of its buffer
    // until flush() or its end, and nothing else may write to the stream meanwhile.
    struct ToReport {};
    explicit JsonWriter(ToReport);
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);  // a name of ours: printable ASCII, no quote or backslash
    // true when the bytes were all valid UTF-8
    bool string(std::string_view bytes);
    // A text of ours with nothing to escape (asserted), as a string, without
    // the scan string() makes.
    void plainString(std::string_view text);
    void number(uint64_t value);
    void signedNumber(int64_t value);
    void real(double value);  // null for NaN and infinities, which JSON cannot hold
    void boolean(bool value);
    void null();
    // A key and its value, for the common case.
    void field(std::string_view name, uint64_t value);
    void field(std::string_view name, std::string_view text);
    // Everything written so far into the string or the report stream.
    void flush();

    // For writers that compose text themselves, several fields with one check
    // of the room: room(size) gives where size bytes may go (size at most
    // kMaxRoom), item(p) writes there the comma an item at this level needs,
    // commit(p) ends the text at p. Text composed so must be valid JSON in place.
    static constexpr size_t kMaxRoom = 2048;
    char* room(size_t size) {
        assert(size <= kMaxRoom);
        if (static_cast<size_t>(end - at) < size) refill();
        return at;
    }
    char* item(char* p) { return p + separator(p); }
    void commit(char* p) { at = p; }
    // After composed text that ends with a key: its value follows with no comma.
    void commitKey(char* p) {
        at = p;
        afterKey = true;
    }

private:
    static constexpr size_t kPendingSize = 4096;
    static_assert(kMaxRoom <= kPendingSize);
    std::string* out = nullptr;  // null: the report stream
    char* at;                    // where the next byte goes
    char* end;                   // the end of the room
    char pending[kPendingSize];  // the room, for a string
    std::string escaped;         // a string with escapes, on its way into the room
    // Per open object or array, one bit: a comma goes before its next item. The
    // writers nest a few levels deep; levels past 64 share the last bit.
    uint64_t hasItems = 0;
    uint32_t depth = 0;
    bool afterKey = false;

    // Hands on what the room holds and opens new room of at least kMaxRoom bytes.
    void refill();
    // Text of any length, as it is.
    void put(std::string_view text);
    // Writes the comma a value needs, if any, at p; returns its length.
    size_t separator(char* p);
    // The separator, then plain text (at most kMaxRoom - 4 bytes, nothing
    // to escape) between quotes, then a colon where it is a key.
    void quoted(std::string_view plain, bool colon);
    void open(char bracket);
    void close(char bracket);
};

// The calls made for every item, inline: keys are mostly literals, whose
// copies the compiler then makes in place.
inline size_t JsonWriter::separator(char* p) {
    if (afterKey) {
        afterKey = false;
        return 0;
    }
    if (depth == 0) return 0;
    uint64_t bit = uint64_t{1} << (std::min<uint32_t>(depth, 64) - 1);
    bool comma = (hasItems & bit) != 0;
    hasItems |= bit;
    *p = ',';
    return comma ? 1 : 0;
}

inline void JsonWriter::open(char bracket) {
    char* p = room(2);
    p += separator(p);
    *p++ = bracket;
    at = p;
    ++depth;
    if (depth <= 64) hasItems &= ~(uint64_t{1} << (depth - 1));
}

inline void JsonWriter::close(char bracket) {
    *room(1) = bracket;
    ++at;
    if (depth > 0) --depth;
}

inline void JsonWriter::beginObject() { open('{'); }
inline void JsonWriter::endObject() { close('}'); }
inline void JsonWriter::beginArray() { open('['); }
inline void JsonWriter::endArray() { close(']'); }

inline void JsonWriter::quoted(std::string_view plain, bool colon) {
    char* p = room(plain.size() + 4);
    p += separator(p);
    *p++ = '"';
    if (!plain.empty()) std::memcpy(p, plain.data(), plain.size());  // an empty view may hold no pointer
    p += plain.size();
    *p++ = '"';
    if (colon) *p++ = ':';
    at = p;
}

inline void JsonWriter::key(std::string_view name) {
    // Keys are the program's own names, never the file's: plain ASCII, written
    // as they are, comma, quotes and colon in one piece.
    assert(std::all_of(name.begin(), name.end(), [](char c) { return needsNoEscape(static_cast<uint8_t>(c)); }));
    assert(name.size() + 4 <= kMaxRoom);
    quoted(name, true);
    afterKey = true;
}

inline void JsonWriter::plainString(std::string_view text) {
    assert(std::all_of(text.begin(), text.end(), [](char c) { return needsNoEscape(static_cast<uint8_t>(c)); }));
    if (text.size() + 4 > kMaxRoom) {
        string(text);  // longer than the room: in pieces (an IFD path is at most some hundred bytes)
        return;
    }
    quoted(text, false);
}

inline void JsonWriter::number(uint64_t value) {
    char* p = room(21);
    p += separator(p);
    at = putUnsigned(p, value);
}

inline void JsonWriter::field(std::string_view name, uint64_t value) {
    key(name);
    number(value);
}

// Appends bytes as the inside of a JSON string; true when they were all valid
// UTF-8 (otherwise each invalid byte became U+FFFD).
bool appendJsonString(std::string& out, std::string_view bytes);

// "6a70" for "jp": the exact bytes of a name that is not UTF-8.
std::string hexBytes(std::string_view bytes);
