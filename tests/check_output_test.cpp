// pagelens-check end to end: the exact bytes of its text and JSON output, its
// exit statuses, its command line and its lists of names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "check/check_file.h"
#include "check/json_output.h"
#include "check/text_output.h"
#include "pagelens_version.h"
#include "support/check_defects.h"
#include "support/cp932.h"
#include "support/run_check.h"

namespace {

using namespace defects;

constexpr uint16_t kRational = 5, kSrational = 10;

// The totals line of a batch of one sound file.
const std::string kOneOk = "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n";

Bytes withoutResolution() {
    CheckImage image = soundGray(Order::II, false);
    removeEntry(image, 282);
    removeEntry(image, 283);
    removeEntry(image, 296);
    return build(image);
}

TEST(CheckOutput, TextLinesAreExact) {
    TempDir dir;
    dir.write("dt.tif", dateTimeOfElevenBytes());
    RunResult run = runCheckTool({"dt.tif", "gone.tif"}, dir.path);
    EXPECT_EQ(run.out, "dt.tif: error tag-count @0x9a IFD0 DateTime(306) count 11 is not allowed for this tag (expected 20)\n"
                       "dt.tif: info bytes-unused @0xc5 - - 1 bytes that nothing refers to\n"
                       "dt.tif: verdict=errors errors=1 warnings=0 infos=1\n"
                       "gone.tif: verdict=unreadable file not found\n"
                       "total: 2 files, 0 ok, 0 with warnings, 1 with errors, 1 unreadable; "
                       "IDs in most files: tag-count=1\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 2);
}

// The totals line counts files by verdict, and names the error and warning
// IDs found in most files (infos not), more files first, then in the order
// of the findings table; in Japanese too, its numbers grouped by thousands.
TEST(CheckOutput, TotalsLineEndsTheTextOutput) {
    TempDir dir;
    dir.write("dt.tif", dateTimeOfElevenBytes());
    dir.write("np.tif", noPhotometric());
    dir.write("s.tif", build(soundGray(Order::II, false)));
    const std::vector<std::string> names = {"dt.tif", "np.tif", "np.tif", "s.tif", "gone.tif"};
    RunResult run = runCheckTool(names, dir.path);
    const std::string english = "total: 5 files, 1 ok, 2 with warnings, 1 with errors, 1 unreadable; "
                                "IDs in most files: tag-missing=2, tag-count=1\n";
    ASSERT_GE(run.out.size(), english.size());
    EXPECT_EQ(run.out.substr(run.out.size() - english.size()), english);
#ifndef _WIN32  // Windows takes the language of the user's interface, not LANG
    for (const auto& [locale, totals] : std::vector<std::pair<std::string, std::string>>{
             {"LANG=ja_JP.UTF-8", "合計: 5 ファイル、正常 1、警告あり 2、エラーあり 1、読み込み不可 1; "
                                  "最も多くのファイルにある ID: tag-missing=2, tag-count=1\n"},
             {"LANG=ja_JP.SJIS", cp932("合計: 5 ファイル、正常 1、警告あり 2、エラーあり 1、読み込み不可 1; "
                                       "最も多くのファイルにある ID: tag-missing=2, tag-count=1\n")}}) {
        RunOptions options;
        options.cwd = dir.path;
        options.program = PAGELENS_CHECK_BINARY;
        options.locale = "";
        options.environment = {locale};
        const RunResult japanese = runProcess(names, options);
        ASSERT_GE(japanese.out.size(), totals.size()) << locale;
        EXPECT_EQ(japanese.out.substr(japanese.out.size() - totals.size()), totals) << locale;
    }
#endif
    // JSON Lines stay one object per file, with no totals.
    RunResult json = runCheckTool({"--json", "s.tif", "np.tif"}, dir.path);
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 2) << json.out;
    EXPECT_EQ(json.out.find("total"), std::string::npos);
    // No file at all (an empty list) still totals.
    dir.write("empty.txt", "");
    EXPECT_EQ(runCheckTool({"--files-from=empty.txt"}, dir.path).out,
              "total: 0 files, 0 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
}

// A control byte in a name shows as '?', so that no name can end a line and
// begin a forged one; the JSON keeps the name exactly.
TEST(CheckOutput, ControlBytesOfANameCannotForgeALine) {
    POSIX_ONLY("a name with a line feed cannot be made on Windows");
    TempDir dir;
    const std::string name = "a.tif: verdict=ok\nb\x1b[2K\x7f.tif";
    dir.write(name, noPhotometric());
    RunResult run = runCheckTool({name}, dir.path);
    EXPECT_EQ(run.out, "a.tif: verdict=ok?b?[2K?.tif: warning tag-missing @0x8 IFD0 PhotometricInterpretation(262) "
                       "a tag the image needs is missing\n"
                       "a.tif: verdict=ok?b?[2K?.tif: verdict=warnings errors=0 warnings=1 infos=0\n"
                       "total: 1 files, 0 ok, 1 with warnings, 0 with errors, 0 unreadable; "
                       "IDs in most files: tag-missing=1\n");
    RunResult json = runCheckTool({"--json", name}, dir.path);
    const std::string exact = "{\"file\":\"a.tif: verdict=ok\\u000ab\\u001b[2K\x7f.tif\",";
    EXPECT_EQ(json.out.substr(0, exact.size()), exact);
}

// Characters that a terminal or an editor takes for a line's end or a turn of
// its direction are shown as '?' too, one each: the C1 controls (U+0085, a raw
// 0x9B), U+2028, U+2029 and the bidirectional override U+202E. Japanese output
// in code page 932 keeps the bytes, which lead its double-byte characters.
TEST(CheckOutput, UnicodeLineBreaksOfANameCannotForgeALine) {
    POSIX_ONLY("names of any bytes");
    TempDir dir;
    const std::string name = "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c\xc2\x85" "d\x9b" "2K\xe2\x80\xae" "fit.\xe2\x81\xa6tif";
    dir.write(name, build(soundGray(Order::II, false)));
    struct Case {
        std::string locale;
        std::vector<std::string> environment;
        std::string shown;
        std::string totals;
    };
    const std::vector<Case> cases = {
        {"C", {}, "a?b?c?d?2K?fit.?tif", kOneOk},
        {"", {"LANG=ja_JP.UTF-8"}, "a?b?c?d?2K?fit.?tif",
         "合計: 1 ファイル、正常 1、警告あり 0、エラーあり 0、読み込み不可 0\n"},
        {"", {"LANG=en_US.ISO-8859-1"}, "a?b?c?d?2K?fit.?tif", kOneOk},
        {"ja_JP.SJIS", {}, name, cp932("合計: 1 ファイル、正常 1、警告あり 0、エラーあり 0、読み込み不可 0\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale + (c.environment.empty() ? "" : c.environment.front()));
        RunOptions options;
        options.cwd = dir.path;
        options.program = PAGELENS_CHECK_BINARY;
        options.locale = c.locale;
        options.environment = c.environment;
        const RunResult run = runProcess({name}, options);
        EXPECT_EQ(run.out, c.shown + ": verdict=ok errors=0 warnings=0 infos=0\n" + c.totals);
    }
    // A name of valid UTF-8 otherwise passes as it is, C1 bytes inside its characters too.
    const std::string czech = "p\xc5\x99\xc3\xadli\xc5\xa1 \xc4\x9b.tif";
    dir.write(czech, build(soundGray(Order::II, false)));
    EXPECT_EQ(runCheckTool({czech}, dir.path).out, czech + ": verdict=ok errors=0 warnings=0 infos=0\n" + kOneOk);
}

TEST(CheckOutput, MapListsEveryByteWithItsOwners) {
    TempDir dir;
    dir.write("s.tif", build(soundGray(Order::II, false)));
    dir.write("shared.tif", resolutionsShareOneValue());
    RunResult run = runCheckTool({"--map", "s.tif", "shared.tif"}, dir.path);
    EXPECT_EQ(run.out, std::string("s.tif: map @0x0..0x8 8 header\n"
                             "s.tif: map @0x8..0x9e 150 IFD0 table\n"
                             "s.tif: map @0x9e..0xa6 8 IFD0 XResolution(282) value\n"
                             "s.tif: map @0xa6..0xae 8 IFD0 YResolution(283) value\n"
                             "s.tif: map @0xae..0xce 32 IFD0 strip 0\n"
                             "s.tif: verdict=ok errors=0 warnings=0 infos=0\n"
                             "shared.tif: warning data-shared @0x9e IFD0 YResolution(283) 8 bytes are shared with another field <> IFD0 XResolution(282) value @0x9e\n"
                             "shared.tif: map @0x0..0x8 8 header\n"
                             "shared.tif: map @0x8..0x9e 150 IFD0 table\n"
                             "shared.tif: map @0x9e..0xa6 8 IFD0 XResolution(282) value; IFD0 YResolution(283) value\n"
                             "shared.tif: map @0xa6..0xc6 32 IFD0 strip 0\n"
                             "shared.tif: verdict=warnings errors=0 warnings=1 infos=0\n"
                             "total: 2 files, 1 ok, 1 with warnings, 0 with errors, 0 unreadable; "
                             "IDs in most files: data-shared=1\n"));
    EXPECT_EQ(run.status, 0);
}

// A file whose lines run to several times the size at which the text is handed
// to the report stream comes out as the same bytes as the text built whole.
TEST(CheckOutput, LongTextIsWrittenWholeAndInOrder) {
    TempDir dir;
    dir.write("many.tif", subdirectories::listedSubIfds(Order::II, false, 2000, false));
    RunResult run = runCheckTool({"--map", "many.tif", "many.tif"}, dir.path);
    FileResult result;
    CheckSettings settings;
    settings.keepMap = true;
    CheckBuffers buffers;
    checkFile(dir.path + "/many.tif", settings, buffers, result);
    result.name = "many.tif";
    std::string whole;
    writeTextResult(result, true, TextForm{Language::English, TextEncoding::Cp932}, whole);
    ASSERT_GT(whole.size(), 3 * kTextFlushSize);
    EXPECT_EQ(run.out, whole + whole + "total: 2 files, 2 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(run.status, 0);
}

// The JSON goes into the report stream as it is composed: a line many times
// the stream's buffer comes out as the same bytes as the line built whole.
TEST(CheckOutput, LongJsonLineIsWrittenWholeAndInOrder) {
    TempDir dir;
    dir.write("many.tif", subdirectories::listedSubIfds(Order::II, false, 2000, false));
    RunResult run = runCheckTool({"--json", "--map", "many.tif", "many.tif"}, dir.path);
    FileResult result;
    CheckSettings settings;
    settings.keepMap = true;
    settings.keepEntries = true;
    CheckBuffers buffers;
    checkFile(dir.path + "/many.tif", settings, buffers, result);
    result.name = "many.tif";
    std::string whole;
    writeJsonResult(result, true, whole);
    ASSERT_GT(whole.size(), size_t{1} << 20);
    EXPECT_EQ(run.out, whole + whole);
    EXPECT_EQ(run.status, 0);
}

// A name that is not UTF-8 keeps its exact bytes beside the readable form; a
// file that is not TIFF is mapped whole as unreferenced, as its totals say.
TEST(CheckOutput, JsonOfUnreadableAndNotTiffFilesIsExact) {
    TempDir dir;
    dir.write("x.tif", std::string("XX*\0\10\0\0\0", 8));
    RunResult run = runCheckTool({"--json", "--map", "x.tif", "\xff\"q.tif"}, dir.path);
    EXPECT_EQ(run.out,
              "{\"file\":\"x.tif\",\"size\":8,\"byteOrder\":null,\"bigTiff\":null,\"verdict\":\"errors\","
              "\"findings\":[{\"id\":\"not-tiff\",\"severity\":\"error\",\"offset\":0,\"ifd\":null,\"tag\":null,"
              "\"message\":\"not a TIFF header (the byte order mark or the version is wrong)\","
              "\"detail\":[0,0,0]}],\"ifds\":[],"
              "\"bytes\":{\"referenced\":0,\"unreferenced\":8,\"overlapping\":0},"
              "\"decode\":{\"decoded\":0,\"failed\":0,\"notDecoded\":0},"
              "\"image\":null,\"map\":[{\"start\":0,\"end\":8,\"owners\":[]}]}\n"
              "{\"file\":\"\xEF\xBF\xBD\\\"q.tif\",\"fileBytes\":\"ff22712e746966\",\"size\":null,\"byteOrder\":null,"
              "\"bigTiff\":null,\"verdict\":\"unreadable\",\"reason\":\"not-found\","
              "\"message\":\"file not found\",\"findings\":[],\"ifds\":[],\"bytes\":null,\"decode\":null,"
              "\"image\":null,\"map\":null}\n");
    EXPECT_EQ(run.status, 2);
}

// The output of jq over the file in dir.
std::string jq(const TempDir& dir, const std::string& filter, const std::string& file) {
    std::string output;
    shellIn(dir.path, "jq -c '" + filter + "' '" + file + "'", output);
    return output;
}

// The JSON read back by jq: values as a person reads them in both byte
// orders (RATIONAL numerator first, SRATIONAL signed in both halves, ASCII as
// text), the totals and the map.
TEST(CheckOutput, JsonReadsBackWithJq) {
    if (std::system("command -v jq >/dev/null 2>&1") != 0) GTEST_SKIP() << "jq is not installed (tools/setup.sh installs it)";
    TempDir dir;
    for (Order order : {Order::II, Order::MM}) {
        CheckImage image = soundGray(order, false);
        setEntry(image, text(270, "scan \"1\"\n"));
        setEntry(image, numbers(order, 283, kRational, {300, 7}));
        setEntry(image, numbers(order, 65000, kSrational, {uint32_t(-5), 3, 5, uint32_t(-3)}));
        dir.write(order == Order::II ? "ii.tif" : "mm.tif", build(image));
    }
    RunResult run = runCheckTool({"--json", "--map", "ii.tif", "mm.tif"}, dir.path);
    ASSERT_EQ(run.status, 0) << run.out;
    dir.write("out.jsonl", run.out);
    std::string filter =
        "[.file, .byteOrder, .verdict, (.ifds[0].entries[] | select(.tag == 270 or .tag == 283 or .tag == 258 "
        "or .tag == 65000) | .values), .bytes.referenced, .bytes.unreferenced, (.map | length), "
        ".map[-1].owners[0].kind]";
    EXPECT_EQ(jq(dir, filter, "out.jsonl"),
              "[\"ii.tif\",\"II\",\"ok\",[8],\"scan \\\"1\\\"\\n\",[[300,7]],[[-5,3],[5,-3]],256,0,7,\"strip\"]\n"
              "[\"mm.tif\",\"MM\",\"ok\",[8],\"scan \\\"1\\\"\\n\",[[300,7]],[[-5,3],[5,-3]],256,0,7,\"strip\"]\n");
}

// Every directory reached is listed with its path, in the order read: an
// IFD's sub-directories before the next IFD of the chain.
TEST(CheckOutput, SubdirectoriesAreNamedByPath) {
    if (std::system("command -v jq >/dev/null 2>&1") != 0) GTEST_SKIP() << "jq is not installed (tools/setup.sh installs it)";
    TempDir dir;
    dir.write("exif.tif", subdirectories::exifGpsInterop(Order::II, false, 0));
    dir.write("sub.tif", subdirectories::listedSubIfds(Order::MM, true, 2, true));
    RunResult run = runCheckTool({"--json", "exif.tif", "sub.tif"}, dir.path);
    ASSERT_EQ(run.status, 0) << run.out;
    dir.write("out.jsonl", run.out);
    EXPECT_EQ(jq(dir, "[.bigTiff, (.ifds[] | [.path, .offset])]", "out.jsonl"),
              "[false,[\"IFD0\",8],[\"IFD0.Exif\",230],[\"IFD0.Exif.Interop\",272],[\"IFD0.GPS\",302]]\n"
              "[true,[\"IFD0\",16],[\"IFD0.SubIFD0\",340],[\"IFD0.SubIFD1\",628]]\n");
}

struct StatusCase {
    const char* what;
    std::vector<std::string> args;
    int status;
};

TEST(CheckOutput, ExitStatuses) {
    TempDir dir;
    dir.write("ok.tif", build(soundGray(Order::II, false)));
    dir.write("warn.tif", withoutResolution());
    dir.write("err.tif", dateTimeOfElevenBytes());
    dir.mkdir("folder");
    const StatusCase cases[] = {
        {"clean file", {"ok.tif"}, 0},
        {"warnings only", {"warn.tif"}, 0},
        {"warnings with --strict", {"--strict", "warn.tif"}, 1},
        {"an error in one of two", {"ok.tif", "err.tif"}, 1},
        {"error and unreadable: 2 wins", {"err.tif", "gone.tif"}, 2},
        {"a directory", {"folder"}, 2},
        {"unknown option", {"--jsn", "ok.tif"}, 2},
        {"no file", {"--json"}, 2},
        {"--files-from without its list", {"ok.tif", "--files-from"}, 2},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runCheckTool(c.args, dir.path).status, c.status);
    }
}

TEST(CheckOutput, RejectedCommandLineGivesUsageOnStandardError) {
    TempDir dir;
    RunResult run = runCheckTool({"--frobnicate", "a.tif"}, dir.path);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("pagelens-check: unknown option '--frobnicate'\nUsage: pagelens-check [OPTION]", 0), 0u);
    EXPECT_EQ(run.status, 2);
    RunResult help = runCheckTool({"--help"}, dir.path);
    EXPECT_EQ(help.out, run.err.substr(run.err.find('\n') + 1));
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(runCheckTool({"--version"}, dir.path).out, "pagelens-check " PAGELENS_VERSION "\n");
}

// Names after "--" are names, even when they look like options.
TEST(CheckOutput, DoubleDashEndsOptions) {
    TempDir dir;
    dir.write("--json", build(soundGray(Order::II, false)));
    RunResult run = runCheckTool({"--", "--json"}, dir.path);
    EXPECT_EQ(run.out, "--json: verdict=ok errors=0 warnings=0 infos=0\n" + kOneOk);
    EXPECT_EQ(run.status, 0);
}

// Lists by line (a carriage return before the line feed is not part of the
// name; empty lines are skipped), in the order given, between the names of the
// command line.
TEST(CheckOutput, FilesFromListsInCommandLineOrder) {
    TempDir dir;
    dir.write("a.tif", build(soundGray(Order::II, false)));
    dir.write("b c.tif", build(soundGray(Order::MM, false)));
    dir.write("lines.txt", std::string("a.tif\r\n\nb c.tif\n"));
    RunResult byLine = runCheckTool({"a.tif", "--files-from", "lines.txt", "b c.tif"}, dir.path);
    EXPECT_EQ(byLine.out,
              "a.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "a.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "b c.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "b c.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "total: 4 files, 4 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    RunResult noList = runCheckTool({"--files-from=none.txt", "a.tif"}, dir.path);
    EXPECT_EQ(noList.out, "a.tif: verdict=ok errors=0 warnings=0 infos=0\n" + kOneOk);
    EXPECT_EQ(noList.err, "pagelens-check: cannot read the list 'none.txt'\n");
    EXPECT_EQ(noList.status, 2);
}

// A NUL-separated list on standard input, as find -print0 writes it.
TEST(CheckOutput, FilesFromStandardInputNulSeparated) {
    POSIX_ONLY("standard input from a file is a POSIX runner's option");
    TempDir dir;
    dir.write("a.tif", build(soundGray(Order::II, false)));
    dir.write("b c.tif", build(soundGray(Order::MM, false)));
    dir.write("nul.txt", std::string("b c.tif\0a.tif\0", 14));
    RunResult fromStdin = runCheckTool({"-0", "--files-from=-"}, dir.path, dir.full("nul.txt"));
    EXPECT_EQ(fromStdin.out,
              "b c.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "a.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "total: 2 files, 2 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(fromStdin.status, 0);
}

// A FIFO is never opened (an open would wait for a writer): it is unreadable,
// and the run goes on to the next file.
TEST(CheckOutput, FifoIsUnreadableWithoutBeingOpened) {
    POSIX_ONLY("FIFOs");
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.full("pipe.tif").c_str(), 0644), 0);
    dir.write("a.tif", build(soundGray(Order::II, false)));
    RunResult run = runCheckTool({"pipe.tif", "a.tif"}, dir.path);
    EXPECT_EQ(run.out, "pipe.tif: verdict=unreadable not a regular file\n"
                       "a.tif: verdict=ok errors=0 warnings=0 infos=0\n"
                       "total: 2 files, 1 ok, 0 with warnings, 0 with errors, 1 unreadable\n");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
