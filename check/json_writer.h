// A small streaming JSON writer: values go straight into the output text as
// they are written, so nothing is held that grows with the file. Strings are
// escaped as RFC 8259 asks (quote, backslash, control characters); bytes that
// are not UTF-8 become U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct JsonWriter {
    explicit JsonWriter(std::string& text) : out(text) {}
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

private:
    void beforeValue();
    // Writes the comma a value needs, if any, into at; returns its length.
    size_t separator(char* at);
    void open(char bracket);
    void close(char bracket);
};

// Appends bytes as the inside of a JSON string; true when they were all valid
// UTF-8 (otherwise each invalid byte became U+FFFD).
bool appendJsonString(std::string& out, std::string_view bytes);

// "6a70" for "jp": the exact bytes of a name that is not UTF-8.
std::string hexBytes(std::string_view bytes);
