// File names and texts into HTML: any bytes in, text a strict parser accepts out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "check/html_escape.h"
#include "check/html_texts.h"
#include "check/text_pattern.h"
#include "support/all_texts.h"

namespace {

std::string escaped(std::string_view bytes, RawByteStyle style = RawByteStyle::Marked) {
    std::string out;
    appendHtmlText(out, bytes, style);
    return out;
}

// Text, then each byte given in hex as the escaper marks it.
std::string marked(std::string_view text, std::initializer_list<const char*> hexBytes = {}) {
    std::string out(text);
    for (const char* hex : hexBytes) out.append("<span class=\"raw\">\\x").append(hex).append("</span>");
    return out;
}

TEST(HtmlEscape, AnyBytesBecomeTextOrVisibleEscapes) {
    const struct {
        const char* what;
        std::string_view bytes;
        std::string html;
    } rows[] = {
        {"plain", "scan_0001.tif", "scan_0001.tif"},
        {"markup", "<a href=\"x\">&'", "&lt;a href=&quot;x&quot;&gt;&amp;&#39;"},
        {"Japanese in UTF-8", "日本語.tif", "日本語.tif"},
        {"widest code points of each length", "\x7e\xdf\xbf\xef\xbf\xbd\xf4\x8f\xbf\xbd",
         "\x7e\xdf\xbf\xef\xbf\xbd\xf4\x8f\xbf\xbd"},
        {"Shift_JIS: a lead byte, then ASCII", "\x83\x65\x83\x58", marked("", {"83"}) + marked("e", {"83"}) + "X"},
        {"C0 controls, tab and DEL", std::string_view("a\x00\x09\x1f\x7f", 5), marked("a", {"00", "09", "1f", "7f"})},
        {"C1 control", "\xc2\x85", marked("", {"c2", "85"})},
        {"raw C1 CSI", "\x9b" "2K", marked("", {"9b"}) + "2K"},
        {"line and paragraph separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9",
         marked("a", {"e2", "80", "a8"}) + marked("b", {"e2", "80", "a9"})},
        {"bidirectional override and isolate", "\xe2\x80\xae" "fit\xe2\x81\xa9",
         marked("", {"e2", "80", "ae"}) + marked("fit", {"e2", "81", "a9"})},
        {"neighbours that pass", "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
        {"noncharacters", "\xef\xbf\xbe\xef\xb7\x90\xf4\x8f\xbf\xbf",
         marked("", {"ef", "bf", "be", "ef", "b7", "90", "f4", "8f", "bf", "bf"})},
        {"overlong slash", "\xc0\xaf", marked("", {"c0", "af"})},
        {"overlong three bytes", "\xe0\x80\xaf", marked("", {"e0", "80", "af"})},
        {"surrogate", "\xed\xa0\x80", marked("", {"ed", "a0", "80"})},
        {"above U+10FFFF", "\xf4\x90\x80\x80", marked("", {"f4", "90", "80", "80"})},
        {"cut short at the end", "\xe3\x81", marked("", {"e3", "81"})},
        {"cut short, then text", "\xe3\x81" "a\xe3\x81\x82", marked("", {"e3", "81"}) + "a\xe3\x81\x82"},
        {"lone continuation byte", "\x80", marked("", {"80"})},
        {"0xff", "\xff", marked("", {"ff"})},
    };
    for (const auto& row : rows) EXPECT_EQ(escaped(row.bytes), row.html) << row.what;
    EXPECT_EQ(escaped("a\xff<", RawByteStyle::Plain), "a\\xff&lt;");
}

// The labels go into the page as they are, their numbers filled in: valid
// UTF-8 with nothing to escape, which the escaper leaves as it is. (The "'"
// of a grouped number's conversion is gone once it is filled.)
TEST(HtmlTexts, EveryTextGoesIntoThePageAsItIs) {
    for (const html_texts::HtmlText* text : html_texts::kAll) {
        for (std::string_view pattern : {text->english, text->japanese}) {
            std::string filled;
            appendPattern(filled, pattern, {});
            EXPECT_EQ(escaped(filled), filled) << pattern;
        }
    }
}

}  // namespace
