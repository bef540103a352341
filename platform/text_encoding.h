// Which form the fixed Japanese texts are written in. Every program of ours
// that writes them asks once, at start-up, and writes every text in that form.
#pragma once

namespace platform {

enum class TextEncoding {
    Cp932,  // code page 932 (Shift_JIS) bytes, as a Japanese Windows console shows them
    Utf8,   // the same texts in UTF-8
};

// POSIX: the character set of the locale (LC_ALL over LC_CTYPE over LANG):
// UTF-8 for a UTF-8 locale, code page 932 for every other one, C and POSIX
// included. A locale that is not installed counts by its name: UTF-8 when it
// names that codeset ("en_US.UTF-8"), else code page 932. The C locale is back
// in force afterwards, so nothing else a program does depends on the environment.
// Windows: always code page 932; a stream that is a console converts it for
// the console itself (system_output).
TextEncoding textEncoding();

}  // namespace platform
