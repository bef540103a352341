// What differs on Windows, end to end with the real pagelens.exe: the system's
// finder (case-insensitive, "\" and "/" both separators, full paths with a
// drive, its own order), the exit codes -1 and -3 as they are, and report bytes
// that are the same as on POSIX. Built on Windows only.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/folder.h"
#include "support/cp932.h"
#include "support/expected_text.h"
#include "support/run_tool_win32.h"

namespace {

using Args = std::vector<std::string>;

std::string heading() { return shortHeading(); }

std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The process ends with -1 and -3 themselves, not with their low 8 bits.
TEST(Windows, ExitCodesAreTheToolsOwnStatuses) {
    TempDir dir;
    dir.write("a.tif", emptyTiff(Order::II));
    dir.write("bad.tif", std::string("not a TIFF file"));
    struct Case {
        Args args;
        unsigned long exitCode;
    };
    const std::vector<Case> cases = {
        {{"/S", "a.tif"}, 0},
        {{"none.tif"}, 0},
        {{"bad.tif"}, 0xFFFFFFFFul},
        {{"/S"}, 0xFFFFFFFDul},
        {{"/X", "a.tif"}, 0xFFFFFFFDul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describeArgs(c.args));
        unsigned long exitCode = 1;
        runToolWithExitCode(c.args, dir.path, exitCode);
        EXPECT_EQ(exitCode, c.exitCode);
    }
}

// The system matches names without regard to case; the report names the file as
// it is stored, under its full path with the drive.
TEST(Windows, FinderMatchesCaseInsensitivelyWithDriveInTheFullPath) {
    TempDir dir;
    ASSERT_GE(dir.path.size(), 3u);
    ASSERT_EQ(dir.path.substr(1, 2), ":\\");
    dir.write("Scan.TIF", emptyTiff(Order::II));
    for (const std::string pattern : {"Scan.TIF", "scan.tif", "SCAN.*", "s?an.t*", "*.tif"}) {
        SCOPED_TRACE(pattern);
        RunResult detailed = runTool({pattern}, dir.path);
        EXPECT_EQ(detailed.out, emptyTiffReport(dir.full("Scan.TIF"), Order::II));
        EXPECT_EQ(detailed.err, "");
        EXPECT_EQ(detailed.status, 0);
        RunResult brief = runTool({"/S", pattern}, dir.path);
        EXPECT_EQ(brief.out, heading() + emptyTiffRow("Scan.TIF"));
        EXPECT_EQ(brief.status, 0);
    }
}

// "\" and "/" both end the directory part; the full path is written with "\".
TEST(Windows, BothSeparatorsAndAbsolutePatterns) {
    TempDir dir;
    dir.write("sub/deeper/a.tif", emptyTiff(Order::II));
    std::string forward = dir.path;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    const std::string expected = emptyTiffReport(dir.full("sub/deeper/a.tif"), Order::II);
    for (const std::string& pattern :
         {std::string("sub/deeper/a.tif"), std::string("sub\\deeper\\*.tif"), std::string("sub/deeper\\a.*"),
          std::string(".\\sub\\..\\sub/deeper/a.tif"), dir.path + "\\sub\\deeper\\a.tif", forward + "/sub/deeper/*",
          dir.path + "\\sub/deeper/../deeper/a.tif"}) {
        SCOPED_TRACE(pattern);
        RunResult result = runTool({pattern}, dir.path);
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

// Every match is reported once, in whatever order the system yields them.
TEST(Windows, EveryMatchOnceInTheSystemsOrder) {
    TempDir dir;
    for (const char* name : {"c.tif", "a.tif", "b.tif"}) dir.write(name, emptyTiff(Order::II));
    dir.mkdir("d.tif");
    dir.write("notes.txt", std::string("x"));
    RunResult result = runTool({"/S", "*.tif"}, dir.path);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.out.substr(0, heading().size()), heading());
    EXPECT_EQ(sortedLines(result.out.substr(heading().size())),
              sortedLines(emptyTiffRow("a.tif") + emptyTiffRow("b.tif") + emptyTiffRow("c.tif")));
}

// Directories, "." and ".." are passed over silently; nothing found names the
// pattern as typed; the usage text is the same bytes as on POSIX ("\n" only).
TEST(Windows, SkippedMatchesNotFoundAndUsage) {
    TempDir dir;
    dir.mkdir("only/sub");
    dir.mkdir("only/other.tif");
    struct Case {
        Args args;
        std::string out, err;
        int status;
    };
    const std::vector<Case> cases = {
        {{"only"}, "", "", 0},
        {{"only\\*"}, "", "", 0},
        {{"/S", "only/*.tif"}, "", "", 0},
        {{"."}, "", "", 0},
        {{".."}, "", "", 0},
        {{"only/."}, "", "", 0},
        {{"none.tif"}, "", notFound("none.tif"), 0},
        {{"/S", "nodir\\*.tif"}, "", notFound("nodir\\*.tif"), 0},
        {{"only\\"}, "", notFound("only\\"), 0},
        {{"a.tif", "b.tif"}, "", usageText(), 253},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describeArgs(c.args));
        RunResult result = runTool(c.args, dir.path);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.status, c.status);
    }
}

// A file held open for writing by another process is still read (shared access),
// and a file that is locked against reading gives the open message.
TEST(Windows, SharedAndLockedFiles) {
    TempDir dir;
    const std::string shared = dir.write("shared.tif", emptyTiff(Order::II));
    const std::string locked = dir.write("locked.tif", emptyTiff(Order::II));
    HANDLE writer = CreateFileA(shared.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE exclusive =
        CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    RunResult read = runTool({"/S", "shared.tif"}, dir.path);
    RunResult refused = runTool({"/S", "locked.tif"}, dir.path);
    CloseHandle(writer);
    CloseHandle(exclusive);
    EXPECT_EQ(read.out, heading() + emptyTiffRow("shared.tif"));
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, openError(locked));
    EXPECT_EQ(refused.status, 255);
}

// File names in code page 932, created and passed through the ANSI functions as
// a Japanese system does. A trail byte of 0x5C (表, ソ) is not a "\", so it ends
// neither the directory part nor the name; half-width katakana are single bytes
// above 0x7F. Needs the ANSI code page 932 (under wine: LANG=ja_JP.UTF-8).
TEST(Windows, JapaneseNamesInTheAnsiCodePage) {
    if (GetACP() != 932) {
        GTEST_SKIP() << "the ANSI code page is " << GetACP()
                     << ", not 932; run under a Japanese locale (wine: LANG=ja_JP.UTF-8)";
    }
    TempDir dir;
    const std::string table = cp932("表.tif"), twoSo = cp932("ソソ.tif"), kana = cp932("ｱｲｳ.tif");
    const std::string folder = cp932("表示");
    ASSERT_EQ(table, "\x95\x5C.tif");
    ASSERT_EQ(kana, "\xB1\xB2\xB3.tif");
    for (const std::string& name : {table, twoSo, kana, folder + "\\" + table}) dir.write(name, emptyTiff(Order::II));

    // The file-name line carries the full path; the /S row the name alone.
    struct Case {
        std::string pattern, fullPath, displayName;
    };
    const std::vector<Case> found = {
        {table, dir.full(table), table},
        {twoSo, dir.full(twoSo), twoSo},
        {kana, dir.full(kana), kana},
        {folder + "\\" + table, dir.full(folder + "\\" + table), table},
        {folder + "/" + table, dir.full(folder + "\\" + table), table},
        {folder + "\\*.tif", dir.full(folder + "\\" + table), table},
        {dir.full(folder) + "\\" + cp932("表.*"), dir.full(folder + "\\" + table), table},
    };
    for (const Case& c : found) {
        SCOPED_TRACE(describeArgs({c.pattern}));
        RunResult detailed = runTool({c.pattern}, dir.path);
        EXPECT_EQ(detailed.out, emptyTiffReport(c.fullPath, Order::II));
        EXPECT_EQ(detailed.err, "");
        EXPECT_EQ(detailed.status, 0);
        RunResult brief = runTool({"/S", c.pattern}, dir.path);
        EXPECT_EQ(brief.out, heading() + emptyTiffRow(c.displayName));
        EXPECT_EQ(brief.status, 0);
    }

    // A pattern with * over them all: each name once, in the first column.
    RunResult all = runTool({"/S", "*.tif"}, dir.path);
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.status, 0);
    ASSERT_EQ(all.out.substr(0, heading().size()), heading());
    EXPECT_EQ(sortedLines(all.out.substr(heading().size())),
              sortedLines(emptyTiffRow(table) + emptyTiffRow(twoSo) + emptyTiffRow(kana)));

    // Nothing found names the pattern as typed, byte for byte.
    for (const std::string& missing :
         {cp932("表表.tif"), cp932("ｿ*.tif"), folder + "\\" + cp932("ソ.tif"), cp932("示表\\*.tif")}) {
        SCOPED_TRACE(describeArgs({missing}));
        RunResult result = runTool({"/S", missing}, dir.path);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, notFound(missing));
        EXPECT_EQ(result.status, 0);
    }
}

// A folder's name may end in a double-byte character whose trail byte is
// 0x5C (表): the walk puts a "\" after it all the same, and the files in it
// are checked under their full names.
TEST(Windows, CheckWalksAFolderWhoseNameEndsInA5CTrailByte) {
    if (GetACP() != 932) {
        GTEST_SKIP() << "the ANSI code page is " << GetACP()
                     << ", not 932; run under a Japanese locale (wine: LANG=ja_JP.UTF-8)";
    }
    EXPECT_EQ(platform::joinPath(cp932("表"), "a.tif"), cp932("表") + "\\a.tif");
    EXPECT_EQ(platform::joinPath("d\\", "a.tif"), "d\\a.tif");
    EXPECT_EQ(platform::joinPath("d/", "a.tif"), "d/a.tif");
    EXPECT_EQ(platform::joinPath("C:", "a.tif"), "C:a.tif");
    EXPECT_EQ(platform::joinPath("d", "a.tif"), "d\\a.tif");
    TempDir dir;
    const std::string folder = cp932("表"), inner = cp932("ソ");
    dir.write(folder + "\\a.tif", emptyTiff(Order::II));
    dir.write(folder + "\\" + inner + "\\b.TIF", emptyTiff(Order::II));
    dir.write(folder + "\\c.txt", std::string("not a TIFF"));
    RunOptions options;
    options.cwd = dir.path;
    options.program = PAGELENS_CHECK_BINARY;
    const RunResult run = runProcess({"--json", "-r", folder}, options);
    // JSON keeps a name that is not UTF-8 byte for byte, in hexadecimal.
    const auto hex = [](const std::string& bytes) {
        std::string text;
        for (char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            text += "0123456789abcdef"[byte >> 4];
            text += "0123456789abcdef"[byte & 15];
        }
        return text;
    };
    EXPECT_NE(run.out.find("\"fileBytes\":\"" + hex(folder + "\\a.tif") + "\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"fileBytes\":\"" + hex(folder + "\\" + inner + "\\b.TIF") + "\""), std::string::npos)
        << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
}

}  // namespace
#endif  // _WIN32
