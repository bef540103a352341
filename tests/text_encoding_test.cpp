// The text encoding a run starts with, and the conversion for a Windows console.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console_text.h"
#include "platform/language.h"
#include "report/texts.h"
#include "support/all_texts.h"
#include "support/run_tool.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#include <cstdlib>

#include "platform/text_encoding.h"
#include "support/text_forms.h"
#endif

namespace {

#ifndef _WIN32
// Sets or (for nullptr) clears one variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { hadOld_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};
#endif

TEST(TextEncoding, FollowsTheLocaleCharacterSet) {
    POSIX_ONLY("Windows writes code page 932 and converts it for a console");
#ifndef _WIN32
    using platform::TextEncoding;
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        TextEncoding expected;
    };
    std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, TextEncoding::Cp932},
        {"C", nullptr, nullptr, TextEncoding::Cp932},
        {"POSIX", nullptr, nullptr, TextEncoding::Cp932},
        {"C.UTF-8", nullptr, nullptr, TextEncoding::Utf8},
        {"C.utf8", nullptr, nullptr, TextEncoding::Utf8},
        {nullptr, nullptr, "C.UTF-8", TextEncoding::Utf8},
        {nullptr, "C.UTF-8", "C", TextEncoding::Utf8},     // LC_CTYPE over LANG
        {nullptr, "C", "C.UTF-8", TextEncoding::Cp932},
        {"C", "C.UTF-8", "C.UTF-8", TextEncoding::Cp932},  // LC_ALL over both
        // not installed: the name's codeset decides
        {"xx_XX.UTF-8", nullptr, nullptr, TextEncoding::Utf8},
        {nullptr, "xx_XX.utf8@euro", "C", TextEncoding::Utf8},
        {nullptr, nullptr, "xx_XX.ISO-8859-1", TextEncoding::Cp932},
        {"xx_XX", nullptr, nullptr, TextEncoding::Cp932},
        {"C", nullptr, "xx_XX.UTF-8", TextEncoding::Cp932},
    };
    const std::vector<std::string> installed = utf8Locales();
    for (const std::string& locale : installed) cases.push_back({locale.c_str(), nullptr, nullptr, TextEncoding::Utf8});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "-") + " LC_CTYPE=" + (c.lcCtype ? c.lcCtype : "-") +
                     " LANG=" + (c.lang ? c.lang : "-"));
        ScopedVariable all("LC_ALL", c.lcAll), ctype("LC_CTYPE", c.lcCtype), lang("LANG", c.lang);
        EXPECT_EQ(platform::textEncoding(), c.expected);
        // The C locale is back, so nothing else of the run depends on the environment.
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
    }
#endif
}

// The C library's spellings of UTF-8, in a locale that need not be installed.
TEST(LocaleNames, Utf8CodesetByName) {
    for (const char* name : {"en_US.UTF-8", "C.utf8", "ja_JP.utf-8", "de_DE.UTF-8@euro", "xx.UTF_8", "x.Utf8"}) {
        EXPECT_TRUE(platform::namesUtf8Codeset(name)) << name;
    }
    for (const char* name : {"", "C", "POSIX", "en_US", "ja_JP.SJIS", "ja_JP.eucJP", "UTF-8", "en_US.UTF-16",
                             "en_US.UTF-88", "en_US.UTF", "en_US@UTF-8"}) {
        EXPECT_FALSE(platform::namesUtf8Codeset(name)) << name;
    }
}

// The language of pagelens-check's texts as gettext chooses it. The
// end-to-end runs (CheckLanguage.*) show the same through the environment.
TEST(LocaleNames, LanguageAsGettextChoosesIt) {
    using platform::Language;
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, nullptr, "ja", Language::Japanese},
        {nullptr, nullptr, nullptr, "ja_JP.eucJP@cjk", Language::Japanese},
        {nullptr, nullptr, nullptr, "jam_JM.UTF-8", Language::English},  // Jamaican Creole, not Japanese
        {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},  // LC_MESSAGES over LANG
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},  // LC_ALL over both
        {nullptr, "", "", "ja_JP.UTF-8", Language::Japanese},  // empty counts as not set
        // LANGUAGE: its first entry of ours (or C) decides; the C locale ignores it
        {"ja", nullptr, nullptr, nullptr, Language::English},
        {"ja", "C", nullptr, nullptr, Language::English},
        {"ja", "POSIX", nullptr, "ja_JP.UTF-8", Language::English},
        {"ja", nullptr, nullptr, "C.UTF-8", Language::Japanese},
        {"en", nullptr, nullptr, "ja_JP.UTF-8", Language::English},
        {"fr:de_DE:ja_JP:en", nullptr, nullptr, "en_US.UTF-8", Language::Japanese},
        {"fr:en_GB:ja", nullptr, nullptr, "ja_JP.UTF-8", Language::English},
        {"fr:C:ja", nullptr, nullptr, "ja_JP.UTF-8", Language::English},
        {"fr:de", nullptr, nullptr, "ja_JP.UTF-8", Language::English},  // no entry of ours: untranslated
        {"::ja", nullptr, nullptr, "en_US.UTF-8", Language::Japanese},
        {"", nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},  // empty: not set
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::languageFromVariables(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE=" << (c.language ? c.language : "-") << " LC_ALL=" << (c.lcAll ? c.lcAll : "-")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "-") << " LANG=" << (c.lang ? c.lang : "-");
    }
}

// Every Japanese character of the texts is two bytes in code page 932 and two
// columns on a terminal in UTF-8, so a text fills the same columns in both forms.
TEST(TextEncoding, EveryTextFillsTheSameColumnsInBothForms) {
    POSIX_ONLY("the columns are counted by the C library's UTF-8 locale");
#ifndef _WIN32
    for (const texts::Cp932Text* text : texts::kAll) {
        EXPECT_EQ(utf8Columns(std::string(text->readable)), cp932Columns(std::string(text->bytes))) << text->readable;
    }
#endif
}

// A piece for the console never parts a double-byte character; a lead byte
// without a trail byte after it is a character of its own.
TEST(ConsoleText, PiecesEndOnCharacterBoundaries) {
    struct Case {
        std::string text;
        size_t room;
        size_t length;
    };
    const std::vector<Case> cases = {
        {"abc", 8, 3},
        {"abcdef", 4, 4},
        {"\x95\x5C\x95\x5C", 3, 2},  // 表表: the second would be parted
        {"\x95\x5C\x95\x5C", 4, 4},
        {"a\x95\x5C", 2, 1},
        {"\x95/x", 2, 2},  // "/" is no trail byte: the lead byte stands alone
        {"ab\x95", 3, 3},  // a lead byte at the very end
        {"", 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::consolePieceLength(c.text, c.room), c.length) << c.text << " in " << c.room;
    }
}

#ifdef _WIN32
std::wstring utf16(const std::string& text, UINT codePage) {
    int size = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// What a console is given, piece by piece as the stream writes it.
std::wstring consoleForm(std::string_view text, size_t room) {
    std::wstring written;
    std::vector<wchar_t> units(room);
    while (!text.empty()) {
        size_t piece = platform::consolePieceLength(text, room);
        written.append(units.data(), platform::consoleUnits(text.substr(0, piece), units.data(), room));
        text.remove_prefix(piece);
    }
    return written;
}

// Every text reaches a console as its readable form, whatever the console's
// code page, also when the pieces are small.
TEST(ConsoleText, EveryTextReachesTheConsoleAsItsReadableForm) {
    std::string all, readable;
    for (const texts::Cp932Text* text : texts::kAll) {
        EXPECT_EQ(consoleForm(text->bytes, platform::kConsolePiece), utf16(std::string(text->readable), CP_UTF8))
            << text->readable;
        all += text->bytes;
        readable += text->readable;
    }
    for (size_t room : std::initializer_list<size_t>{2, 3, 7, 64}) {
        EXPECT_EQ(consoleForm(all, room), utf16(readable, CP_UTF8)) << "pieces of " << room;
    }
}
#endif

}  // namespace
