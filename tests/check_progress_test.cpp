// Progress on standard error: shown on a terminal (a pseudo-terminal here, as
// a person's), never in a pipe or a file unless asked for, erased before the
// report writes where it stands; and the line itself, cut to the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/progress.h"
#include "support/check_defects.h"
#include "support/cp932.h"
#include "support/run_check.h"

namespace {

using namespace defects;

// What the tool wrote on the terminal, and on standard output when that is
// not the terminal too.
struct TerminalRun {
    std::string terminal;
    std::string out;
    bool ran = false;
};

TerminalRun onTerminal(const TempDir& dir, const std::vector<std::string>& args, const std::string& options = "",
                       const std::string& environment = "LC_ALL=C") {
    // Python would set LC_CTYPE for the tool where the locale is not installed.
    std::string command = "env -i PYTHONCOERCECLOCALE=0 " + environment + " " PAGELENS_PYTHON " " PAGELENS_SOURCE_ROOT
                          "/tests/support/on_terminal.py " + options + " terminal.bin out.bin '" PAGELENS_CHECK_BINARY "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    std::string log;
    TerminalRun run;
    run.ran = shellIn(dir.path, command + "; test $? -lt 2", log);
    EXPECT_TRUE(run.ran) << log;
    run.terminal = readWhole(dir.full("terminal.bin"));
    run.out = readWhole(dir.full("out.bin"));
    return run;
}

void writeBatch(const TempDir& dir) {
    for (const char* name : {"a.tif", "b.tif", "c.tif"}) dir.write(name, build(soundGray(Order::II, false)));
}

const std::string kReport = "a.tif: verdict=ok errors=0 warnings=0 infos=0\n"
                            "b.tif: verdict=ok errors=0 warnings=0 infos=0\n"
                            "c.tif: verdict=ok errors=0 warnings=0 infos=0\n"
                            "total: 3 files, 3 ok, 0 with warnings, 0 with errors, 0 unreadable\n";

// The first drawing of the line comes before the first file is done, so its
// words are known; the line is erased at the end, a blank for each column.
TEST(CheckProgress, ShownOnATerminalAndErasedAtTheEnd) {
    POSIX_ONLY("pseudo-terminals");
    TempDir dir;
    writeBatch(dir);
    const TerminalRun run = onTerminal(dir, {"a.tif", "b.tif", "c.tif"});
    const std::string first = "\r0 of 3 files, 0.0 files/s: a.tif";
    EXPECT_EQ(run.terminal.substr(0, first.size()), first);
    ASSERT_GE(run.terminal.size(), 2u);
    const size_t erase = run.terminal.rfind('\r', run.terminal.size() - 2);
    EXPECT_EQ(run.terminal.substr(erase), "\r" + std::string(first.size() - 1, ' ') + "\r");
    EXPECT_EQ(run.out, kReport);  // the report is as without progress
    // Refused, nothing reaches the terminal.
    EXPECT_EQ(onTerminal(dir, {"--no-progress", "a.tif", "b.tif", "c.tif"}).terminal, "");
    // A list's length is not known before it is read.
    dir.write("list", "a.tif\nb.tif\n");
    const TerminalRun listed = onTerminal(dir, {"--files-from=list"});
    EXPECT_EQ(listed.terminal.substr(0, 26), "\r0 files, 0.0 files/s: a.t");
    // With -r, the files of the folders are counted first, and the line
    // shows the count as the walk goes; the first file's line replaces it.
    dir.write("sub/x.tif", build(soundGray(Order::II, false)));
    dir.write("sub/y.txt", "not counted\n");
    const TerminalRun walked = onTerminal(dir, {"-r", "a.tif", "sub"});
    const std::string counting = "\rcounting files: 2 so far: sub/x.tif";
    const std::string checking = "\r0 of 2 files, 0.0 files/s: a.tif" + std::string(counting.size() - 33, ' ');
    EXPECT_EQ(walked.terminal.substr(0, counting.size() + checking.size()), counting + checking);
}

TEST(CheckProgress, NeverInAPipeUnlessAskedFor) {
    TempDir dir;
    writeBatch(dir);
    const RunResult piped = runCheckTool({"a.tif", "b.tif", "c.tif"}, dir.path);
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out, kReport);
    const RunResult forced = runCheckTool({"--progress", "a.tif", "b.tif", "c.tif"}, dir.path);
    EXPECT_EQ(forced.err.substr(0, 33), "\r0 of 3 files, 0.0 files/s: a.tif");
    EXPECT_EQ(forced.out, kReport);
    // The last of the two options wins.
    EXPECT_EQ(runCheckTool({"--progress", "--no-progress", "a.tif"}, dir.path).err, "");
}

// When the report goes to the same terminal, the line is erased before each
// record, so that every record starts at the line's beginning.
TEST(CheckProgress, ErasedBeforeEachRecordOnTheSameTerminal) {
    POSIX_ONLY("pseudo-terminals");
    TempDir dir;
    writeBatch(dir);
    const TerminalRun run = onTerminal(dir, {"a.tif", "b.tif", "c.tif"}, "--both");
    const std::string blank = "\r" + std::string(32, ' ') + "\r";
    EXPECT_EQ(run.terminal.substr(0, 33 + blank.size() + 7), "\r0 of 3 files, 0.0 files/s: a.tif" + blank + "a.tif: ");
    // Without the progress lines, the terminal holds the report.
    std::string report;
    for (size_t at = 0; at < run.terminal.size();) {
        const size_t end = run.terminal.find('\n', at);
        std::string line = run.terminal.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        report += line.substr(line.rfind('\r') == std::string::npos ? 0 : line.rfind('\r') + 1);
        at = end == std::string::npos ? run.terminal.size() : end + 1;
    }
    EXPECT_EQ(report, kReport);
}

TEST(CheckProgress, InTheRunsLanguage) {
    POSIX_ONLY("pseudo-terminals and locales");
    TempDir dir;
    writeBatch(dir);
    const std::string utf8 = "\r0 / 2 ファイル、毎秒 0.0 ファイル: a.tif";
    EXPECT_EQ(onTerminal(dir, {"a.tif", "b.tif"}, "", "LANG=ja_JP.UTF-8").terminal.substr(0, utf8.size()), utf8);
    const std::string sjis = cp932("\r0 / 2 ファイル、毎秒 0.0 ファイル: a.tif");
    EXPECT_EQ(onTerminal(dir, {"a.tif", "b.tif"}, "", "LANG=ja_JP.SJIS").terminal.substr(0, sjis.size()), sjis);
}

TEST(ProgressLine, FitsTheTerminalCuttingTheNamesStart) {
    const TextForm english;
    EXPECT_EQ(progressLine(3, 10, 2.54, "a.tif", english, 80), "3 of 10 files, 2.5 files/s: a.tif");
    EXPECT_EQ(progressLine(3, std::nullopt, 0, "a.tif", english, 80), "3 files, 0.0 files/s: a.tif");
    EXPECT_EQ(progressLine(12345, 1000000, 1234.5, "a.tif", english, 80),
              "12,345 of 1,000,000 files, 1234.5 files/s: a.tif");
    // 28 columns before the name, 39 in all: the name keeps its last 8.
    EXPECT_EQ(progressLine(3, 10, 2.5, "folder/sub/name.tif", english, 40), "3 of 10 files, 2.5 files/s: ...name.tif");
    EXPECT_EQ(progressLine(3, 10, 2.5, "folder/sub/name.tif", english, 48),
              "3 of 10 files, 2.5 files/s: folder/sub/name.tif");
    // Wide characters take two columns, and are cut whole.
    const TextForm utf8{Language::Japanese, TextEncoding::Utf8};
    // 35 columns before the name, 45 in all: "示.tif" takes 6 of the 7 left.
    const std::string line = progressLine(1, 2, 0, "写真/表示.tif", utf8, 46);
    EXPECT_EQ(line, "1 / 2 ファイル、毎秒 0.0 ファイル: ...示.tif");
    EXPECT_LE(textColumns(line, TextEncoding::Utf8), 45u);
    const TextForm sjis{Language::Japanese, TextEncoding::Cp932};
    EXPECT_EQ(progressLine(1, 2, 0, cp932("写真/表示.tif"), sjis, 46),
              cp932("1 / 2 ファイル、毎秒 0.0 ファイル: ...示.tif"));
}

TEST(ProgressLine, ColumnsOfATextInItsEncoding) {
    EXPECT_EQ(textColumns("", TextEncoding::Utf8), 0u);
    EXPECT_EQ(textColumns("abc", TextEncoding::Utf8), 3u);
    EXPECT_EQ(textColumns("表示", TextEncoding::Utf8), 4u);
    EXPECT_EQ(textColumns("\xff\xfe", TextEncoding::Utf8), 2u);  // not UTF-8: a column a byte
    EXPECT_EQ(textColumns("p\xc5\x99", TextEncoding::Utf8), 2u);  // ř is narrow
    EXPECT_EQ(textColumns(cp932("表示"), TextEncoding::Cp932), 4u);
    EXPECT_EQ(textColumns(cp932("ｱｲｳ"), TextEncoding::Cp932), 3u);  // half-width katakana
}

}  // namespace
