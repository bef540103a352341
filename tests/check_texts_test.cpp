// Every text of pagelens-check is in both languages, and both forms of a
// pattern fill in the same numbers and names; the code page 932 form of each
// Japanese text is its readable form.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "check/html_texts.h"
#include "check/options.h"
#include "check/text_pattern.h"
#include "check/texts.h"
#include "support/all_texts.h"
#include "support/cp932.h"
#include "tiff/findings.h"

namespace {

// A row missing a form, or whose forms fill in different conversions, names
// itself by its English (or Japanese) text.
void expectBothForms(std::string_view english, std::string_view japanese) {
    const std::string row(english.empty() ? japanese : english);
    EXPECT_FALSE(english.empty()) << "no English text for: " << row;
    EXPECT_FALSE(japanese.empty()) << "no Japanese text for: " << row;
    EXPECT_EQ(patternConversions(english), patternConversions(japanese))
        << "the English and the Japanese text take different numbers or names: " << row;
}

TEST(CheckTexts, EveryTextHasBothFormsTakingTheSameConversions) {
    for (const check_texts::CheckText* text : check_texts::kAll) {
        expectBothForms(text->english, text->japanese.readable);
        EXPECT_EQ(cp932(std::string(text->japanese.readable)), text->japanese.bytes) << text->english;
    }
    for (const html_texts::HtmlText* text : html_texts::kAll) expectBothForms(text->english, text->japanese);
}

// A new finding ID needs its message in both languages: the row in
// tiff/findings.h ends with the English text.
TEST(CheckTexts, EveryFindingHasItsMessageInBothLanguages) {
    for (const FindingRow& row : kFindingRows) {
        SCOPED_TRACE(std::string("finding ") + std::string(row.name));
        EXPECT_FALSE(row.english.empty())
            << "finding '" << row.name << "' has no English message: end its row in tiff/findings.h with one "
            << "(plain words, the TIFF terms, numbers with their units), taking the same %llu and %llx in the "
            << "same order as the Japanese";
        expectBothForms(row.english, row.message.readable);
        EXPECT_EQ(cp932(std::string(row.message.readable)), row.message.bytes);
    }
}

std::string filled(std::string_view pattern, std::initializer_list<PatternArg> args) {
    std::string out = "<";
    appendPattern(out, pattern, args);
    return out;
}

// Whether text holds name as a whole option: after a space or a line's start,
// before "=", ",", a space or a line's end.
bool namesOption(const std::string& text, const std::string& name) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool startsWord = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n';
        const bool endsWord = end == text.size() || std::string_view("=, \n").find(text[end]) != std::string_view::npos;
        if (startsWord && endsWord) return true;
    }
    return false;
}

// An option the parser takes is in the help, in both languages, and in the
// manual's list of options (".B \-\-json", ".BI \-\-html= FILE ...").
TEST(CheckTexts, HelpAndManualListEveryOption) {
    std::ifstream file(PAGELENS_MANUALS "/pagelens-check.1");
    ASSERT_TRUE(file) << PAGELENS_MANUALS;
    std::string optionLines;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(".B")) optionLines += line.substr(line.find(' ') + 1) + "\n";
    }
    const std::vector<std::string_view> names = checkOptionNames();
    ASSERT_FALSE(names.empty());
    for (std::string_view name : names) {
        const std::string option(name);
        EXPECT_TRUE(namesOption(std::string(check_texts::kUsage.english), option)) << option << " is not in the help";
        EXPECT_TRUE(namesOption(std::string(check_texts::kUsage.japanese.readable), option))
            << option << " is not in the Japanese help";
        std::string escaped;
        for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_TRUE(namesOption(optionLines, escaped)) << option << " is not in man/pagelens-check.1's options";
    }
}

TEST(TextPattern, FillsEachConversionInOrder) {
    EXPECT_EQ(filled("no conversion", {}), "<no conversion");
    EXPECT_EQ(filled("%llu bytes", {0}), "<0 bytes");
    EXPECT_EQ(filled("0x%llx (%llu)", {0xffffffffffffffff, 18446744073709551615u}),
              "<0xffffffffffffffff (18446744073709551615)");
    EXPECT_EQ(filled("%llx", {0xabc}), "<abc");
    EXPECT_EQ(filled("list '%s'", {std::string_view("x y")}), "<list 'x y'");
    // a name is taken as its bytes, never as a pattern
    EXPECT_EQ(filled("'%s' and %llu", {std::string("a%llu.tif"), 7}), "<'a%llu.tif' and 7");
    // missing numbers are 0, missing names empty; a lone % stays
    EXPECT_EQ(filled("%llu of %llu", {3}), "<3 of 0");
    EXPECT_EQ(filled("'%s'", {}), "<''");
    EXPECT_EQ(filled("100% at %llu%", {5}), "<100% at 5%");
    EXPECT_EQ(patternConversions("%s: %llu of %llx, 100%"), "%s%llu%llx");
}

// "%'llu" groups a byte count by thousands, but only where a person reads it.
TEST(TextPattern, GroupsByteCountsByThousands) {
    EXPECT_EQ(filled("%'llu", {0}), "<0");
    EXPECT_EQ(filled("%'llu", {999}), "<999");
    EXPECT_EQ(filled("%'llu", {1000}), "<1,000");
    EXPECT_EQ(filled("%'llu", {123456}), "<123,456");
    EXPECT_EQ(filled("%'llu", {1234567}), "<1,234,567");
    EXPECT_EQ(filled("%'llu", {18446744073709551615u}), "<18,446,744,073,709,551,615");
    EXPECT_EQ(filled("%llu and %'llu", {1000, 1000}), "<1000 and 1,000");
    std::string plain;
    appendPattern(plain, "%'llu bytes, %llx", {1234567, 0x1000}, Digits::Plain);
    EXPECT_EQ(plain, "1234567 bytes, 1000");
    EXPECT_EQ(patternConversions("%'llu of %llu"), "%'llu%llu");
}

}  // namespace
