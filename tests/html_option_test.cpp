// pagelens-check --html=FILE end to end: the report beside every other output,
// which it leaves as it is, and the exact message and status when the report
// cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/options.h"
#include "html/samples.h"
#include "support/check_defects.h"
#include "support/file_text.h"
#include "support/run_check.h"

namespace {

// Standard output, standard error and the exit status are the same bytes
// with and without --html, in either form of the option, whatever else is
// asked for; the report has a section for every file all the same.
TEST(HtmlOption, LeavesEveryOtherOutputAsItIs) {
    TempDir dir;
    dir.write("layout.tif", html_samples::layoutTiff());
    dir.write("text.tif", std::string("not a TIFF file\n"));
    dir.write("list", std::string("text.tif\nlayout.tif\n"));
    const std::vector<std::vector<std::string>> optionSets = {
        {}, {"--json"}, {"--map"}, {"--json", "--map"}, {"--strict"}, {"--files-from=list"},
    };
    for (const std::vector<std::string>& options : optionSets) {
        for (const std::vector<std::string>& html :
             std::vector<std::vector<std::string>>{{"--html=report.html"}, {"--html", "report.html"}}) {
            std::vector<std::string> plain = options;
            plain.insert(plain.end(), {"layout.tif", "gone.tif", "text.tif"});
            std::vector<std::string> withHtml = html;
            withHtml.insert(withHtml.end(), plain.begin(), plain.end());
            SCOPED_TRACE(::testing::PrintToString(withHtml));
            const RunResult without = runCheckTool(plain, dir.path);
            const RunResult with = runCheckTool(withHtml, dir.path);
            EXPECT_EQ(with.out, without.out);
            EXPECT_EQ(with.err, without.err);
            EXPECT_EQ(with.status, without.status);
            EXPECT_EQ(with.status, 2);  // gone.tif
            const std::string page = fileText(dir.full("report.html"));
            const bool listed = !options.empty() && options.back() == "--files-from=list";
            EXPECT_EQ(countOf(page, "<section class=\"file\""), listed ? 5u : 3u);
            EXPECT_EQ(page.rfind("</html>\n"), page.size() - 8);
        }
    }
}

TEST(HtmlOption, AReportThatCannotBeWrittenIsAnError) {
    TempDir dir;
    dir.write("layout.tif", html_samples::layoutTiff());
    const std::string usage(check_texts::kUsage.english);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--html=", "layout.tif"}, "pagelens-check: option '--html' requires a file name\n" + usage},
        {{"layout.tif", "--html"}, "pagelens-check: option '--html' requires an argument\n" + usage},
        // The next option is no file name: no report called "--json" is made.
        {{"--html", "--json", "layout.tif"},
         "pagelens-check: option '--html' requires a file name, not the option '--json'\n" + usage},
        {{"--html", "-0", "--files-from=-"},
         "pagelens-check: option '--html' requires a file name, not the option '-0'\n" + usage},
        {{"--html=a.html", "layout.tif", "--html", "b.html"},
         "pagelens-check: option '--html' may be given only once\n" + usage},
        // Nothing is checked when the report cannot even be opened.
        {{"--html=no/such/dir/report.html", "layout.tif"},
         "pagelens-check: cannot write the HTML report 'no/such/dir/report.html'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const RunResult run = runCheckTool(c.args, dir.path);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, 2);
        for (const char* name : {"--json", "-0", "a.html"}) EXPECT_FALSE(std::filesystem::exists(dir.full(name))) << name;
    }
}

// A report named after a file or a list to check would replace it before it
// is read: refused before anything is read or written, by name or as the same
// file under another name.
TEST(HtmlOption, AReportOverAnInputIsRefused) {
    TempDir dir;
    const Bytes bytes = html_samples::layoutTiff();
    const std::string tiff(bytes.begin(), bytes.end());
    dir.write("layout.tif", tiff);
    dir.write("list", std::string("layout.tif\n"));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--html=layout.tif", "layout.tif"},
         "pagelens-check: the HTML report 'layout.tif' would overwrite the input 'layout.tif'\n"},
        {{"--html", "./layout.tif", "list", "layout.tif"},
         "pagelens-check: the HTML report './layout.tif' would overwrite the input 'layout.tif'\n"},
        {{"--html=list", "--files-from=list"},
         "pagelens-check: the HTML report 'list' would overwrite the input 'list'\n"},
        {{"--files-from", "./list", "--html", dir.full("list")},
         "pagelens-check: the HTML report '" + dir.full("list") + "' would overwrite the input './list'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const RunResult run = runCheckTool(c.args, dir.path);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(readWhole(dir.full("layout.tif")), tiff);
        EXPECT_EQ(readWhole(dir.full("list")), "layout.tif\n");
    }
}

// The report is written beside its target and renamed over it at the end: the
// old file is never cut short in place (a second link to it keeps its bytes),
// and nothing of the temporary file is left.
TEST(HtmlOption, AnOldReportIsReplacedWholeAndNothingIsLeft) {
    POSIX_ONLY("hard links");
    TempDir dir;
    dir.write("layout.tif", html_samples::layoutTiff());
    dir.write("report.html", std::string("old report\n"));
    std::string output;
    ASSERT_TRUE(shellIn(dir.path, "ln report.html old.html", output)) << output;
    const RunResult run = runCheckTool({"--html=report.html", "layout.tif"}, dir.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readWhole(dir.full("old.html")), "old report\n");
    const std::string page = readWhole(dir.full("report.html"));
    EXPECT_EQ(countOf(page, "<section class=\"file\""), 1u);
    ASSERT_TRUE(shellIn(dir.path, "ls", output));
    EXPECT_EQ(output, "layout.tif\nold.html\nreport.html\n");
}

// Strips on exactly the same bytes (one blank strip stored once) are shared
// bytes, a warning, and the bar says so in a colour and a legend entry of
// their own; strips that partly overlap are an overlap, an error, in red.
TEST(HtmlOption, SharedBytesAreToldApartFromOverlaps) {
    using namespace defects;
    constexpr uint16_t kShort = 3, kLong = 4;
    TempDir dir;
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, numbers(Order::II, 278, kShort, {2}));
    setEntry(image, numbers(Order::II, 279, kLong, {16, 16}));
    setEntry(image, numbers(Order::II, 273, kLong, {0, 0}));
    const uint64_t strip = stripStart(image);
    setEntry(image, numbers(Order::II, 273, kLong, {strip, strip}));
    image.strip = Bytes(16, 0);
    dir.write("shared.tif", build(image));
    dir.write("overlap.tif", twoStripsPartlyOverlapping());
    const RunResult run = runCheckTool({"--html=report.html", "shared.tif", "overlap.tif"}, dir.path);
    EXPECT_NE(run.out.find("shared.tif: warning data-shared"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("overlap.tif: error data-overlap"), std::string::npos) << run.out;
    const std::string page = fileText(dir.full("report.html"));
    const size_t first = page.find("<section class=\"file\"");
    const size_t second = page.find("<section class=\"file\"", first + 1);
    ASSERT_NE(second, std::string::npos);
    const std::string shared = page.substr(first, second - first), overlap = page.substr(second);
    EXPECT_NE(shared.find("<rect class=\"ks\""), std::string::npos);
    EXPECT_EQ(shared.find("<rect class=\"kx\""), std::string::npos);
    EXPECT_NE(shared.find("<title>Shared bytes (Image data): IFD0 strip 0; IFD0 strip 1"), std::string::npos) << shared;
    EXPECT_NE(overlap.find("<rect class=\"kx\""), std::string::npos);
    EXPECT_EQ(overlap.find("<rect class=\"ks\""), std::string::npos);
    EXPECT_NE(page.find("<rect class=\"ks\" width=\"14\" height=\"14\"/></svg>Shared bytes</span>"), std::string::npos);
}

// A write that fails on the way is told at the end, after the whole text
// output, and the status is 2 even though the file itself has only findings.
TEST(HtmlOption, AWriteThatFailsOnTheWayGivesStatusTwo) {
    POSIX_ONLY("/dev/full");
    TempDir dir;
    dir.write("layout.tif", html_samples::layoutTiff());
    const RunResult plain = runCheckTool({"layout.tif"}, dir.path);
    ASSERT_EQ(plain.status, 1);
    const RunResult run = runCheckTool({"--html=/dev/full", "layout.tif"}, dir.path);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(run.err, "pagelens-check: cannot write the HTML report '/dev/full'\n");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
