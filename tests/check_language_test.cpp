// pagelens-check speaks the language the locale names, as gettext chooses it:
// LANGUAGE (in a locale other than C), LC_ALL, LC_MESSAGES, LANG. Japanese is
// written in the locale's encoding, UTF-8 or code page 932; English is ASCII.
// The locales named here need not be installed. On Windows, where no locale
// variable is set, the language of the user's interface decides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/check_defects.h"
#include "support/file_text.h"
#include "support/run_check.h"

namespace {

enum class Form { English, JapaneseUtf8, JapaneseCp932 };

struct Expected {
    std::string out;        // dt.tif and gone.tif checked
    std::string listOut;    // the totals of a batch whose one list is not there
    std::string listError;  // a list that is not there
    std::string usageLine;  // the first line of --help
    std::string htmlStart;  // the HTML report's first lines
    std::string htmlReason; // why gone.tif went unread, in the report
    std::string writeError; // standard output that cannot be written
};

const Expected kEnglish{
    "dt.tif: error tag-count @0x9a IFD0 DateTime(306) count 11 is not allowed for this tag (expected 20)\n"
    "dt.tif: info bytes-unused @0xc5 - - 1 bytes that nothing refers to\n"
    "dt.tif: verdict=errors errors=1 warnings=0 infos=1\n"
    "gone.tif: verdict=unreadable file not found\n"
    "total: 2 files, 0 ok, 0 with warnings, 1 with errors, 1 unreadable; IDs in most files: tag-count=1\n",
    "total: 0 files, 0 ok, 0 with warnings, 0 with errors, 0 unreadable\n",
    "pagelens-check: cannot read the list 'none.txt'\n",
    "Usage: pagelens-check [OPTION]... FILE...\n",
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>TIFF file structure report</title>",
    "<p>This file could not be read. file not found</p>",
    "pagelens-check: cannot write to standard output\n",
};

const Expected kJapanese{
    "dt.tif: error tag-count @0x9a IFD0 DateTime(306) 個数 11 はこのタグに許されていません (20 個のはず)\n"
    "dt.tif: info bytes-unused @0xc5 - - どこからも参照されない 1 バイト\n"
    "dt.tif: verdict=errors errors=1 warnings=0 infos=1\n"
    "gone.tif: verdict=unreadable ファイルが見つかりません\n"
    "合計: 2 ファイル、正常 0、警告あり 0、エラーあり 1、読み込み不可 1; 最も多くのファイルにある ID: tag-count=1\n",
    "合計: 0 ファイル、正常 0、警告あり 0、エラーあり 0、読み込み不可 0\n",
    "pagelens-check: リスト 'none.txt' を読めません\n",
    "使い方: pagelens-check [オプション]... ファイル...\n",
    "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>TIFFファイル構造レポート</title>",
    "<p>このファイルは読み込めませんでした。 ファイルが見つかりません</p>",
    "pagelens-check: 標準出力に書き込めません\n",
};

struct Case {
    std::string locale;                    // LC_ALL; empty: not set
    std::vector<std::string> environment;  // the other variables
    Form form;
};

#ifdef _WIN32
// Run once with wine's interface in Japanese and once in English by
// tools/windows.sh, which names the language to expect in PAGELENS_UI_LANGUAGE
// (ja or en); the run's own locale variables are left out. Japanese comes in
// the ANSI code page, 932 where the interface is Japanese.
TEST(CheckLanguage, WindowsSpeaksTheLanguageOfTheUsersInterface) {
    const char* language = std::getenv("PAGELENS_UI_LANGUAGE");
    if (language == nullptr) GTEST_SKIP() << "run by tools/windows.sh with PAGELENS_UI_LANGUAGE=ja or en";
    const bool japanese = std::string(language) == "ja";
    const Expected& expected = japanese ? kJapanese : kEnglish;
    const auto encoded = [&](const std::string& text) { return japanese ? cp932(text) : text; };
    TempDir dir;
    dir.write("dt.tif", defects::dateTimeOfElevenBytes());
    RunOptions options;
    options.cwd = dir.path;
    options.program = PAGELENS_CHECK_BINARY;
    options.locale = "";

    const RunResult run = runProcess({"dt.tif", "gone.tif", "--html=report.html"}, options);
    EXPECT_EQ(run.out, encoded(expected.out));
    EXPECT_EQ(run.status, 2);
    const std::string page = fileText(dir.full("report.html"));
    EXPECT_EQ(page.substr(0, expected.htmlStart.size()), expected.htmlStart);
    EXPECT_NE(page.find(expected.htmlReason), std::string::npos);
    const RunResult help = runProcess({"--help"}, options);
    EXPECT_EQ(help.out.substr(0, help.out.find('\n') + 1), encoded(expected.usageLine));
}
#else
RunResult runIn(const Case& c, const TempDir& dir, const std::vector<std::string>& args) {
    RunOptions options;
    options.cwd = dir.path;
    options.program = PAGELENS_CHECK_BINARY;
    options.locale = c.locale;
    options.environment = c.environment;
    return runProcess(args, options);
}

TEST(CheckLanguage, TheLocaleNamesTheLanguageAndTheEncoding) {
    TempDir dir;
    dir.write("dt.tif", defects::dateTimeOfElevenBytes());
    const std::vector<Case> cases = {
        {"", {"LANG=en_US.UTF-8"}, Form::English},
        {"C", {}, Form::English},
        {"", {}, Form::English},  // nothing set: the C locale
        {"POSIX", {"LANGUAGE=ja"}, Form::English},  // the C locale ignores LANGUAGE
        {"", {"LANG=ja_JP.UTF-8", "LANGUAGE=en"}, Form::English},
        {"", {"LANG=ja_JP.UTF-8", "LANGUAGE=fr:C:ja"}, Form::English},
        {"en_US.UTF-8", {"LC_MESSAGES=ja_JP.UTF-8", "LANG=ja_JP.UTF-8"}, Form::English},
        {"", {"LANG=ja_JP.UTF-8"}, Form::JapaneseUtf8},
        {"ja_JP.UTF-8", {"LANG=en_US.UTF-8"}, Form::JapaneseUtf8},
        {"", {"LANG=C.UTF-8", "LANGUAGE=fr:ja_JP:en"}, Form::JapaneseUtf8},
        // messages in Japanese, characters from LANG
        {"", {"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, Form::JapaneseUtf8},
        {"", {"LC_MESSAGES=ja_JP.UTF-8"}, Form::JapaneseCp932},
        {"ja_JP.SJIS", {}, Form::JapaneseCp932},
        {"", {"LANG=ja_JP.eucJP"}, Form::JapaneseCp932},
        {"", {"LANG=ja"}, Form::JapaneseCp932},
    };
    for (const Case& c : cases) {
        std::string trace = "LC_ALL=" + (c.locale.empty() ? "-" : c.locale);
        for (const std::string& variable : c.environment) trace += " " + variable;
        SCOPED_TRACE(trace);
        const Expected& expected = c.form == Form::English ? kEnglish : kJapanese;
        const auto encoded = [&](const std::string& text) {
            return c.form == Form::JapaneseCp932 ? cp932(text) : text;
        };

        const RunResult run = runIn(c, dir, {"dt.tif", "gone.tif", "--html=report.html"});
        EXPECT_EQ(run.out, encoded(expected.out));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 2);
        // The page is UTF-8 whatever the locale's encoding.
        const std::string page = fileText(dir.full("report.html"));
        EXPECT_EQ(page.substr(0, expected.htmlStart.size()), expected.htmlStart);
        EXPECT_NE(page.find(expected.htmlReason), std::string::npos);

        const RunResult list = runIn(c, dir, {"--files-from=none.txt"});
        EXPECT_EQ(list.out, encoded(expected.listOut));
        EXPECT_EQ(list.err, encoded(expected.listError));
        EXPECT_EQ(list.status, 2);

        const RunResult help = runIn(c, dir, {"--help"});
        EXPECT_EQ(help.out.substr(0, help.out.find('\n') + 1), encoded(expected.usageLine));
        EXPECT_EQ(help.status, 0);

        // Whatever was to be written, the message is in the run's form.
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"dt.tif"}, {"--help"}, {"--version"}, {"--show-profile=cog"}}) {
            SCOPED_TRACE(args.front());
            RunOptions full;
            full.cwd = dir.path;
            full.program = PAGELENS_CHECK_BINARY;
            full.locale = c.locale;
            full.environment = c.environment;
            full.stdoutPath = "/dev/full";
            const RunResult failed = runProcess(args, full);
            EXPECT_EQ(failed.err, encoded(expected.writeError));
            EXPECT_EQ(failed.status, 2);
        }
    }
}

// JSON is for programs: its messages are English in every locale.
TEST(CheckLanguage, JsonMessagesAreEnglishInEveryLocale) {
    TempDir dir;
    dir.write("dt.tif", defects::dateTimeOfElevenBytes());
    const std::string findings =
        "\"findings\":[{\"id\":\"tag-count\",\"severity\":\"error\",\"offset\":154,\"ifd\":\"IFD0\",\"tag\":306,"
        "\"message\":\"count 11 is not allowed for this tag (expected 20)\"},{\"id\":\"bytes-unused\","
        "\"severity\":\"info\",\"offset\":197,\"ifd\":null,\"tag\":null,\"message\":\"1 bytes that nothing refers to\"}],";
    const std::string unreadable =
        "{\"file\":\"gone.tif\",\"size\":null,\"byteOrder\":null,\"bigTiff\":null,\"verdict\":\"unreadable\","
        "\"reason\":\"not-found\",\"message\":\"file not found\",\"findings\":[],\"ifds\":[],\"bytes\":null,\"decode\":null}\n";
    for (const Case& c : {Case{"C", {}, Form::English}, Case{"", {"LANG=ja_JP.UTF-8"}, Form::JapaneseUtf8},
                          Case{"ja_JP.SJIS", {}, Form::JapaneseCp932}}) {
        SCOPED_TRACE(c.locale);
        const RunResult run = runIn(c, dir, {"--json", "dt.tif", "gone.tif"});
        const size_t start = run.out.find("\"findings\":");
        const size_t second = run.out.find('\n') + 1;
        ASSERT_NE(start, std::string::npos);
        EXPECT_EQ(run.out.substr(start, run.out.find("\"ifds\":") - start), findings);
        EXPECT_EQ(run.out.substr(second), unreadable);
    }
}

// Standard output that cannot be written is said in the run's language.
TEST(CheckLanguage, AReportThatCannotBeWrittenIsSaidInTheLanguage) {
    TempDir dir;
    dir.write("dt.tif", defects::dateTimeOfElevenBytes());
    for (const auto& [locale, message] :
         {std::pair{std::string("C"), std::string("pagelens-check: cannot write to standard output\n")},
          std::pair{std::string("ja_JP.UTF-8"), std::string("pagelens-check: 標準出力に書き込めません\n")}}) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"dt.tif"}, {"--help"}}) {
            RunOptions options;
            options.cwd = dir.path;
            options.program = PAGELENS_CHECK_BINARY;
            options.locale = locale;
            options.stdoutPath = "/dev/full";
            const RunResult run = runProcess(args, options);
            EXPECT_EQ(run.err, message) << locale << " " << args[0];
            EXPECT_EQ(run.status, 2);
        }
    }
}

#endif

}  // namespace
