// A fixed Japanese text in both the forms a program of ours writes: code page
// 932 bytes and UTF-8. The form is chosen once at start-up (useTextEncoding,
// from platform::textEncoding()); every text is then written in it through
// written(), which costs a member lookup and no test per line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/text_encoding.h"

namespace texts {

struct Cp932Text {
    std::string_view bytes;     // code page 932 (Shift_JIS)
    std::string_view readable;  // the same text in UTF-8
};

// A text that is plain ASCII, and so the same in both forms.
constexpr Cp932Text ascii(std::string_view text) {
    return {text, text};
}

// The room a text needs in either form.
constexpr size_t roomFor(const Cp932Text& text) {
    return std::max(text.bytes.size(), text.readable.size());
}

// Set once, before the first text is written; code page 932 until then.
inline std::string_view Cp932Text::*writtenForm = &Cp932Text::bytes;

inline void useTextEncoding(platform::TextEncoding encoding) {
    writtenForm = encoding == platform::TextEncoding::Utf8 ? &Cp932Text::readable : &Cp932Text::bytes;
}

// The text in the form chosen for this run.
inline std::string_view written(const Cp932Text& text) {
    return text.*writtenForm;
}

// The same, as the format of a printf call: both forms are string literals.
inline const char* writtenFormat(const Cp932Text& text) {
    return written(text).data();
}

}  // namespace texts
