// Text into HTML: any bytes in, well-formed HTML and XML out.
//
// File names are whatever bytes the file system holds (Shift_JIS on old
// Windows shares, Latin-1 on old Unix volumes, control characters anywhere), and
// the report must still parse as HTML5 and each of its SVG parts as XML. So
// valid UTF-8 that a parser accepts as text passes as it is, the five markup
// characters become references, and every other byte is shown as "\xHH".
#pragma once

#include <string>
#include <string_view>

// How a byte that cannot pass as text is shown.
enum class RawByteStyle {
    Marked,  // <span class="raw">\xHH</span>: element content, told apart from a real "\x"
    Plain,   // \xHH alone: inside an SVG <title> or an attribute, where no markup may go
};

void appendHtmlText(std::string& out, std::string_view bytes, RawByteStyle style = RawByteStyle::Marked);
