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

// A byte that goes into a JSON string as it is: printable ASCII but the quote
// and the backslash.
inline bool needsNoEscape(uint8_t c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// Items go first into a small buffer of the writer's own and from there into
// out in pieces, so that each costs a few stores, not a call into the string:
// out holds all that was written only after flush() (or the writer's end).
struct JsonWriter {
    explicit JsonWriter(std::string& text) : out(text) {}
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    std::string& out;
    // Per open object or array, one bit: a comma goes before its next item. The
    // writers nest a few levels deep; levels past 64 share the last bit.
    uint64_t hasItems = 0;
    uint32_t depth = 0;
    bool afterKey = false;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);  // a name of ours: printable ASCII, no quote or backslash
    // true when the bytes were all valid UTF-8
    bool string(std::string_view bytes);
    void number(uint64_t value);
    void signedNumber(int64_t value);
    void real(double value);  // null for NaN and infinities, which JSON cannot hold
    void boolean(bool value);
    void null();
    // A key and its value, for the common case.
    void field(std::string_view name, uint64_t value);
    void field(std::string_view name, std::string_view text);
    // Everything written so far into out.
    void flush() {
        out.append(pending, used);
        used = 0;
    }

private:
    static constexpr size_t kPendingSize = 512;
    char pending[kPendingSize];
    size_t used = 0;

    // Room for size bytes (at most kPendingSize) at the end of the buffer.
    char* room(size_t size) {
        if (used + size > kPendingSize) flush();
        return pending + used;
    }
    // Writes the comma a value needs, if any, into at; returns its length.
    size_t separator(char* at);
    // The separator, then plain text (at most kPendingSize - 4 bytes, nothing
    // to escape) between quotes, then a colon where it is a key.
    void quoted(std::string_view plain, bool colon);
    void open(char bracket);
    void close(char bracket);
};

// The calls made for every item, inline: keys are mostly literals, whose
// copies the compiler then makes in place.
inline size_t JsonWriter::separator(char* at) {
    if (afterKey) {
        afterKey = false;
        return 0;
    }
    if (depth == 0) return 0;
    uint64_t bit = uint64_t{1} << (std::min<uint32_t>(depth, 64) - 1);
    bool comma = (hasItems & bit) != 0;
    hasItems |= bit;
    *at = ',';
    return comma ? 1 : 0;
}

inline void JsonWriter::open(char bracket) {
    char* at = room(2);
    size_t length = separator(at);
    at[length++] = bracket;
    used += length;
    ++depth;
    if (depth <= 64) hasItems &= ~(uint64_t{1} << (depth - 1));
}

inline void JsonWriter::close(char bracket) {
    *room(1) = bracket;
    ++used;
    if (depth > 0) --depth;
}

inline void JsonWriter::beginObject() { open('{'); }
inline void JsonWriter::endObject() { close('}'); }
inline void JsonWriter::beginArray() { open('['); }
inline void JsonWriter::endArray() { close(']'); }

inline void JsonWriter::quoted(std::string_view plain, bool colon) {
    char* at = room(plain.size() + 4);
    size_t length = separator(at);
    at[length++] = '"';
    if (!plain.empty()) std::memcpy(at + length, plain.data(), plain.size());  // an empty view may hold no pointer
    length += plain.size();
    at[length++] = '"';
    if (colon) at[length++] = ':';
    used += length;
}

inline void JsonWriter::key(std::string_view name) {
    // Keys are the program's own names, never the file's: plain ASCII, written
    // as they are, comma, quotes and colon in one piece.
    assert(std::all_of(name.begin(), name.end(), [](char c) { return needsNoEscape(static_cast<uint8_t>(c)); }));
    assert(name.size() + 4 <= kPendingSize);
    quoted(name, true);
    afterKey = true;
}

inline void JsonWriter::number(uint64_t value) {
    char* at = room(21);
    size_t length = separator(at);
    used += static_cast<size_t>(std::to_chars(at + length, at + 21, value).ptr - at);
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
