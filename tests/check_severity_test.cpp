// pagelens-check's --ignore, --warn and --error, end to end: what a finding
// counts as, which findings are left out of every output, the verdict and the
// exit status that follow, and the IDs refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/check_defects.h"
#include "support/run_check.h"

namespace {

using namespace defects;

// X and YResolution missing: the warning 151 of 268 sound files from real
// writers carry.
Bytes resolutionOnly() {
    CheckImage image = soundGray(Order::II, false);
    removeEntry(image, 282);
    removeEntry(image, 283);
    // The expected lines name only 282 and 283; taking out 296 as well adds no finding. The file
    // therefore holds exactly two warnings, both tag-missing, and ignoring that one ID leaves
    // nothing to report.
    removeEntry(image, 296);
    return build(image);
}

// One run of the tool. out is the whole of standard output, compared exactly, so a reworded
// message or a moved offset fails the case; what only labels the failure.
struct SeverityCase {
    const char* what;
    std::vector<std::string> args;
    const char* out;
    int status;
};

// The exit status follows the severities left after the overrides: an error gives 1, while
// warnings alone give 0, or 1 under --strict.
TEST(CheckSeverity, OverridesChangeLinesVerdictAndStatus) {
    TempDir dir;
    dir.write("res.tif", resolutionOnly());
    dir.write("dt.tif", dateTimeOfElevenBytes());
    // dt.tif has two findings, tag-count and bytes-unused. In the fourth case both are ignored,
    // then --warn brings tag-count back while bytes-unused stays hidden, which shows that a later
    // option replaces an earlier one ID by ID. The third case also covers the ID given as a
    // separate argument instead of after "=".
    const SeverityCase cases[] = {
        {"as made", {"--strict", "res.tif"},
         "res.tif: warning tag-missing @0x8 IFD0 XResolution(282) a tag the image needs is missing\n"
         "res.tif: warning tag-missing @0x8 IFD0 YResolution(283) a tag the image needs is missing\n"
         "res.tif: verdict=warnings errors=0 warnings=2 infos=0\n"
         "total: 1 files, 0 ok, 1 with warnings, 0 with errors, 0 unreadable; IDs in most files: tag-missing=1\n",
         1},
        {"ignored: the resolution-only file is ok, even with --strict", {"--strict", "--ignore=tag-missing", "res.tif"},
         "res.tif: verdict=ok errors=0 warnings=0 infos=0\n"
         "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n",
         0},
        {"raised to errors", {"--error", "tag-missing", "res.tif"},
         "res.tif: error tag-missing @0x8 IFD0 XResolution(282) a tag the image needs is missing\n"
         "res.tif: error tag-missing @0x8 IFD0 YResolution(283) a tag the image needs is missing\n"
         "res.tif: verdict=errors errors=2 warnings=0 infos=0\n"
         "total: 1 files, 0 ok, 0 with warnings, 1 with errors, 0 unreadable; IDs in most files: tag-missing=1\n",
         1},
        {"a list, and the last option wins", {"--ignore=bytes-unused,tag-count", "--warn=tag-count", "dt.tif"},
         "dt.tif: warning tag-count @0x9a IFD0 DateTime(306) count 11 is not allowed for this tag (expected 20)\n"
         "dt.tif: verdict=warnings errors=0 warnings=1 infos=0\n"
         "total: 1 files, 0 ok, 1 with warnings, 0 with errors, 0 unreadable; IDs in most files: tag-count=1\n",
         0},
        {"an info raised to a warning", {"--warn=bytes-unused", "--ignore=tag-count", "dt.tif"},
         "dt.tif: warning bytes-unused @0xc5 - - 1 bytes that nothing refers to\n"
         "dt.tif: verdict=warnings errors=0 warnings=1 infos=0\n"
         "total: 1 files, 0 ok, 1 with warnings, 0 with errors, 0 unreadable; IDs in most files: bytes-unused=1\n",
         0},
    };
    for (const SeverityCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The tool runs inside the temporary directory, so its records carry the bare file name
        // that the expected text has.
        RunResult run = runCheckTool(c.args, dir.path);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, c.status);
    }
}

// The JSON states the overrides in force, ID by ID in the order of the
// manual's list, and holds no ignored finding; the HTML report neither.
TEST(CheckSeverity, JsonStatesOverridesAndHtmlLeavesIgnoredOut) {
    TempDir dir;
    dir.write("dt.tif", dateTimeOfElevenBytes());
    RunResult run = runCheckTool({"--json", "--html=r.html", "--ignore=tag-count", "--error=bytes-unused", "dt.tif"},
                                 dir.path);
    // Only the part up to "ifds" is compared. Offset 197 is the 0xc5 of the text output above, and
    // the verdict is errors only because bytes-unused was raised.
    const std::string start =
        "{\"file\":\"dt.tif\",\"size\":230,\"byteOrder\":\"MM\",\"bigTiff\":false,\"verdict\":\"errors\","
        "\"overrides\":{\"tag-count\":\"ignore\",\"bytes-unused\":\"error\"},"
        "\"findings\":[{\"id\":\"bytes-unused\",\"severity\":\"error\",\"offset\":197,\"ifd\":null,\"tag\":null,"
        "\"message\":\"1 bytes that nothing refers to\"}],\"ifds\":";
    EXPECT_EQ(run.out.substr(0, start.size()), start);
    EXPECT_EQ(run.status, 1);
    std::ifstream html(dir.full("r.html"), std::ios::binary);
    std::stringstream page;
    page << html.rdbuf();
    // This must hold for the next check to mean anything: an absent or empty report would not
    // contain "tag-count" either.
    EXPECT_NE(page.str().find("bytes-unused"), std::string::npos);
    EXPECT_EQ(page.str().find("tag-count"), std::string::npos);
    // Without overrides the field is absent, as before.
    EXPECT_EQ(runCheckTool({"--json", "dt.tif"}, dir.path).out.find("overrides"), std::string::npos);
}

// A refused option stops the run before dt.tif gets a record: standard output stays empty and the
// status is 2, apart from the 1 that findings give.
TEST(CheckSeverity, UnknownIdsAreRefused) {
    TempDir dir;
    dir.write("dt.tif", dateTimeOfElevenBytes());
    // An empty ID is refused too, whether it comes from a trailing comma or from nothing after
    // "=".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--ignore=tag-mising", "dt.tif"}, "pagelens-check: option '--ignore': 'tag-mising' is not a finding ID\n"},
        {{"--warn=tag-count,", "dt.tif"}, "pagelens-check: option '--warn': '' is not a finding ID\n"},
        {{"--error=", "dt.tif"}, "pagelens-check: option '--error': '' is not a finding ID\n"},
        {{"dt.tif", "--ignore"}, "pagelens-check: option '--ignore' requires an argument\n"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args[0]);
        RunResult run = runCheckTool(args, dir.path);
        EXPECT_EQ(run.out, "");
        // Compares the first line of standard error, newline included; more lines may follow. With
        // no newline at all, npos + 1 wraps to 0 and the empty string fails the comparison.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), message);
        EXPECT_EQ(run.status, 2);
    }
}

}  // namespace
