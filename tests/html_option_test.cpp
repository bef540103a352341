// pagelens-check --html=FILE end to end: the report beside every other output,
// which it leaves as it is, and the exact message and status when the report
// cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/options.h"
#include "html/samples.h"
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
            EXPECT_EQ(countOf(page, "<section class=\"file\">"), listed ? 5u : 3u);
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
    }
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
