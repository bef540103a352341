// The lists of every text name each text of its table once: a text left out
// of a list would escape the decoding and two-language tests.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/all_texts.h"

namespace {

// Texts defined in the header, by the definitions' own form.
size_t textsDefinedIn(const std::string& header, const std::string& type) {
    std::ifstream in(std::string(PAGELENS_SOURCE_ROOT) + "/" + header);
    std::stringstream source;
    source << in.rdbuf();
    std::string text = source.str();
    EXPECT_FALSE(text.empty()) << header;
    std::regex definition("inline constexpr " + type + " k[A-Za-z0-9]+\\{");
    return static_cast<size_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), definition),
                                             std::sregex_iterator()));
}

template <typename List>
void expectEveryTextOnce(const List& list, const std::string& header, const std::string& type) {
    std::set<const void*> distinct(std::begin(list), std::end(list));
    EXPECT_EQ(distinct.size(), std::size(list)) << header << ": a text is listed twice";
    EXPECT_EQ(std::size(list), textsDefinedIn(header, type)) << header << ": a text is missing from its list";
}

TEST(TextLists, EachListNamesEveryTextOfItsTableOnce) {
    expectEveryTextOnce(texts::kAll, "report/texts.h", "Cp932Text");
    expectEveryTextOnce(check_texts::kAll, "check/texts.h", "CheckText");
    expectEveryTextOnce(html_texts::kAll, "check/html_texts.h", "HtmlText");
}

}  // namespace
