// The HTML report: what the writer puts on the page, and the page as a strict
// parser, an XML checker and a real browser see it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "check/html_report.h"
#include "check/html_texts.h"
#include "html/samples.h"
#include "support/check_builder.h"
#include "support/file_text.h"
#include "support/same_bytes.h"
#include "support/run_tool.h"

namespace {

namespace t = html_texts;

// The whole report that write gives, written to a file as a front writes it,
// with the IDs in most files its totals name.
template <typename Write>
std::string reportOf(Write write, std::span<const HtmlIdCount> mostFrequent = {}) {
    TempDir dir;
    std::FILE* file = std::fopen(dir.full("report.html").c_str(), "w+b");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return "";
    HtmlReport report;
    beginHtmlReport(report, file, platform::Language::English);
    write(report);
    EXPECT_TRUE(endHtmlReport(report, mostFrequent));
    std::string text = fileText(file);
    std::fclose(file);
    return text;
}

std::string reportOf(const std::vector<std::string_view>& samples, std::span<const HtmlIdCount> mostFrequent = {}) {
    return reportOf(
        [&](HtmlReport& report) {
            for (std::string_view sample : samples) EXPECT_TRUE(html_samples::writeSample(report, sample)) << sample;
        },
        mostFrequent);
}

// The number in parentheses after label, "Start 0x7d0 (2,000)" -> 2000, within text.
uint64_t labelledNumber(std::string_view text, std::string_view label) {
    const size_t at = text.find(label);
    if (at == std::string_view::npos) return UINT64_MAX;
    const size_t open = text.find('(', at);
    std::string digits;
    for (char c : text.substr(open + 1, text.find(')', open) - open - 1)) {
        if (c != ',') digits += c;
    }
    return std::stoull(digits);
}

TEST(HtmlReport, EveryFindingLinksToTheShapeHoldingItsOffset) {
    const std::string page = reportOf({"layout", "small-ifd"});
    const std::string_view text = page;
    size_t links = 0;
    for (size_t at = text.find("<td><a href=\"#"); at != std::string_view::npos;
         at = text.find("<td><a href=\"#", at + 1)) {
        const size_t idStart = at + 14;
        const std::string_view id = text.substr(idStart, text.find('"', idStart) - idStart);
        const uint64_t offset = labelledNumber(text.substr(at), "\">0x");
        SCOPED_TRACE(std::string(id) + " for offset " + std::to_string(offset));
        const size_t shape = text.find("id=\"" + std::string(id) + "\"");
        ASSERT_NE(shape, std::string_view::npos);
        ASSERT_EQ(text.rfind("<rect ", shape), text.rfind('<', shape));  // the id is a shape's on the bar
        const std::string_view title = text.substr(shape, text.find("</title>", shape) - shape);
        EXPECT_LE(labelledNumber(title, t::kStart.english), offset);
        EXPECT_LT(offset, labelledNumber(title, t::kEnd.english));
        ++links;
    }
    EXPECT_EQ(links, 3u);  // two findings of the layout sample and one of the 2 GiB file
    // The overlap finding points at the red shape.
    EXPECT_NE(text.find("<rect class=\"kx\" id=\"f1m"), std::string_view::npos);
}

TEST(HtmlReport, SummaryRowsLinkToTheirFilesAndTotalsCountVerdicts) {
    const std::string page = reportOf({"layout", "odd-names", "small-ifd"});
    // One row per file, each linking to its section, and one heading and one total row.
    EXPECT_EQ(countOf(page, "<div class=\"row\">"), 8u);
    for (int file = 1; file <= 8; ++file) {
        const std::string id = std::string(1, 'f').append(std::to_string(file)).append("d");
        EXPECT_EQ(countOf(page, "<a href=\"#" + id + "\">"), 1u) << id;
        EXPECT_EQ(countOf(page, "<div class=\"detail\" id=\"" + id + "\">"), 1u) << id;
    }
    std::string total = "<div class=\"row total\"><span>";
    total.append("Total: 8 files</span>");
    EXPECT_NE(page.find(total), std::string::npos);
    for (const auto& [verdict, count] : {std::pair{&t::kVerdictOk, 0}, std::pair{&t::kVerdictWarnings, 1},
                                         std::pair{&t::kVerdictErrors, 1}, std::pair{&t::kVerdictUnreadable, 6}}) {
        EXPECT_NE(page.find(std::string(verdict->english) + " " + std::to_string(count) + "</span>",
                            page.find("row total")),
                  std::string::npos)
            << verdict->english;
    }
    // An unreadable file has no size and no bar, and says why.
    EXPECT_EQ(countOf(page, "<svg class=\"bar\""), 2u);
    EXPECT_EQ(countOf(page, t::kUnreadableNote.english), 6u);
    EXPECT_EQ(page.rfind("</body>\n</html>\n"), page.size() - 16);
}

// The page begins with the views' targets and their links, before every
// section; each section says its verdict for the views to select on; the
// totals name the IDs in most files; a file with a page read has its facts on
// its row and in its section.
TEST(HtmlReport, ViewsTotalsAndFactsAreWrittenWhereTheStyleFindsThem) {
    const HtmlIdCount ids[] = {{"tag-missing", 1234}, {"data-overlap", 2}};
    const std::string page = reportOf({"layout", "odd-names", "small-ifd"}, ids);
    const size_t targets = page.find("<span class=\"view\" id=\"view-errors\"></span>"
                                     "<span class=\"view\" id=\"view-warnings\"></span>"
                                     "<span class=\"view\" id=\"view-all\"></span>");
    const size_t links = page.find("<nav class=\"views\">Show:<a href=\"#view-errors\">errors only</a>"
                                   "<a href=\"#view-warnings\">errors and warnings</a>"
                                   "<a href=\"#view-all\">all files</a></nav>");
    ASSERT_NE(targets, std::string::npos);
    ASSERT_NE(links, std::string::npos);
    EXPECT_LT(targets, links);
    EXPECT_LT(links, page.find("<section"));
    EXPECT_EQ(countOf(page, "<section class=\"file\" data-verdict=\"errors\">"), 1u);
    EXPECT_EQ(countOf(page, "<section class=\"file\" data-verdict=\"unreadable\">"), 6u);
    EXPECT_EQ(countOf(page, "<section class=\"file\" data-verdict=\"warnings\">"), 1u);
    EXPECT_NE(page.find("<p class=\"ids\">IDs in most files: tag-missing 1,234, data-overlap 2</p>\n</body>"),
              std::string::npos);
    EXPECT_NE(page.find("<span>no</span><span class=\"facts\">40 × 16 px · 8 bits · BlackIsZero · uncompressed · "
                        "72 dpi · 1 page</span></div>"),
              std::string::npos);
    EXPECT_NE(page.find("<table class=\"facts\"><tr><th>Image size</th><td>40 × 16 px</td></tr><tr><th>Bit depth"
                        "</th><td>8 bits</td></tr><tr><th>Photometric</th><td>BlackIsZero</td></tr><tr><th>"
                        "Compression</th><td>uncompressed</td></tr><tr><th>Resolution</th><td>72 dpi</td></tr>"
                        "<tr><th>Pages</th><td>1</td></tr></table>"),
              std::string::npos);
    // A file without a page read has no facts.
    EXPECT_EQ(countOf(page, "<span class=\"facts\">"), 1u);
    // The sizes of the rows are grouped by thousands, as every byte count a person reads.
    EXPECT_NE(page.find("<span>2,147,483,648</span>"), std::string::npos);
}

TEST(HtmlReport, FindingsPastTheLimitAreCountedNotListed) {
    std::vector<HtmlFinding> findings(kMaxListedFindings + 500);
    for (HtmlFinding& finding : findings) {
        finding.id = "strip-short";
        finding.severity = HtmlSeverity::Warning;
        finding.message = "short";
    }
    HtmlFile file;
    file.name = "many.tif";
    file.verdict = HtmlVerdict::Warnings;
    file.warnings = findings.size();
    file.findings = findings;
    const std::string page = reportOf([&](HtmlReport& report) { writeHtmlFileSection(report, file); });
    EXPECT_EQ(countOf(page, "<tr class=\"s1\">"), kMaxListedFindings);
    EXPECT_NE(page.find("<p>Too many findings to list: the first 1000 are shown (of 1500).</p>"), std::string::npos);
}

TEST(HtmlReport, ATooltipNamesAFewOwnersAndCountsTheRest) {
    // A value that six strips run over, and three more the checker only counted.
    std::vector<HtmlOwner> owners(6);
    for (size_t i = 0; i < owners.size(); ++i) {
        owners[i].ifdPath = "IFD0";
        owners[i].piece = PieceKind::Strip;
        owners[i].pieceNumber = i;
    }
    HtmlRange shared;
    shared.end = 100;
    shared.kind = RangeKind::Value;
    shared.overlap = true;
    shared.owners = owners;
    shared.moreOwners = 3;
    HtmlFile file;
    file.name = "shared.tif";
    file.size = 100;
    file.map = {&shared, 1};
    const std::string page = reportOf([&](HtmlReport& report) { writeHtmlFileSection(report, file); });
    std::string title = "<title>";
    title.append(t::kKindOverlap.english).append(" (").append(t::kKindValue.english).append("): ");
    for (int i = 0; i < 4; ++i) title.append(i == 0 ? "" : "; ").append("IFD0 ").append(t::kStrip.english)
                                     .append(" ").append(std::to_string(i));
    title.append("; and 5 more\n");
    EXPECT_NE(page.find(title), std::string::npos) << page.substr(page.find("<title>", page.find("class=\"bar\"")), 200);
}

// The header is the one owner with no IFD, field or piece: among the owners
// of an overlap it is named by its kind.
TEST(HtmlReport, AnIfdOverTheHeaderNamesBoth) {
    const HtmlOwner owners[2] = {HtmlOwner{}, HtmlOwner{"IFD0"}};
    HtmlRange overlap;
    overlap.start = 4;
    overlap.end = 8;
    overlap.kind = RangeKind::Header;
    overlap.overlap = true;
    overlap.owners = owners;
    HtmlFile file;
    file.name = "a.tif";
    file.size = 8;
    file.map = {&overlap, 1};
    const std::string page = reportOf([&](HtmlReport& report) { writeHtmlFileSection(report, file); });
    std::string title = "<title>";
    title.append(t::kKindOverlap.english).append(" (").append(t::kKindHeader.english).append("): ");
    title.append(t::kKindHeader.english).append("; IFD0\n");
    EXPECT_NE(page.find(title), std::string::npos);
}

TEST(HtmlReport, AWriteThatFailsIsReported) {
    POSIX_ONLY("/dev/full");
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    HtmlReport report;
    beginHtmlReport(report, full, platform::Language::English);
    EXPECT_TRUE(html_samples::writeSample(report, "layout"));
    EXPECT_FALSE(endHtmlReport(report));
    std::fclose(full);
}

// The page that pagelens-check --html writes, in the tools our users'
// browsers stand for. Each runs through the one runner, with the tests' one
// Python (tests/CMakeLists.txt), which has html5lib and PIL.
constexpr const char* kPython = PAGELENS_PYTHON;

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd) {
    RunOptions options;
    options.program = program;
    options.cwd = cwd;
    return runProcess(args, options);
}

// pagelens-check --html=REPORT with the other arguments, in dir.
RunResult writeReport(const TempDir& dir, const std::string& report, std::vector<std::string> args) {
    args.insert(args.begin(), "--html=" + report);
    return runProgram(PAGELENS_CHECK_BINARY, args, dir.path);
}

std::string tool(const char* script) { return std::string(PAGELENS_HTML_TOOLS) + "/" + script; }

// A million strips of one byte, each followed by a byte that nothing refers
// to: two million ranges of two kinds, hundreds of them to a pixel.
Bytes aMillionPaddedStrips() {
    constexpr uint64_t kStrips = 1000000;
    constexpr uint16_t kShort = 3, kLong = 4;
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, numbers(Order::II, 256, kShort, {1}));
    setEntry(image, numbers(Order::II, 257, kLong, {kStrips}));
    setEntry(image, numbers(Order::II, 278, kShort, {1}));
    setEntry(image, numbers(Order::II, 273, kLong, std::vector<uint64_t>(kStrips, 0)));
    setEntry(image, numbers(Order::II, 279, kLong, std::vector<uint64_t>(kStrips, 1)));
    std::vector<uint64_t> offsets(kStrips);
    for (uint64_t k = 0; k < kStrips; ++k) offsets[k] = stripStart(image) + 2 * k;
    setEntry(image, numbers(Order::II, 273, kLong, offsets));
    image.strip = Bytes(2 * kStrips, 0);
    return build(image);
}

// The layout file, checked by the real program, gives byte for byte the page
// that the writer gives for the hand-made description of it: the checker's
// ranges, owners and findings reach the writer as a person reads the file.
TEST(HtmlReportPage, TheCheckerDrawsAFileAsItsHandMadeDescription) {
    TempDir dir;
    dir.write(html_samples::kLayoutName, html_samples::layoutTiff());
    const RunResult run = writeReport(dir, "report.html", {html_samples::kLayoutName});
    EXPECT_EQ(run.status, 1);  // the overlap is an error
    EXPECT_EQ(run.err, "");
    const HtmlIdCount overlap[] = {{"data-overlap", 1}};
    const std::string expected = reportOf({"layout"}, overlap);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(sameBytes(fileText(dir.full("report.html")), expected));
}

TEST(HtmlReportPage, ParsesAsHtml5AndEverySvgAsXml) {
    POSIX_ONLY("python3, xmllint and names Windows does not allow");
    TempDir dir;
    dir.write("layout.tif", html_samples::layoutTiff());
    dir.write("million.tif", aMillionPaddedStrips());
    dir.write("empty.tif", std::string());
    dir.write("text.tif", std::string("not a TIFF file\n"));
    // Names as a file system may hold them: markup characters, Shift_JIS bytes,
    // a control character, a lone UTF-8 lead byte.
    const std::vector<std::string> odd = {"<&\">.tif", "\x83\x65\x83\x58\x83\x67.tif", "tab\there\x01.tif",
                                          "lead\xe3\x81.tif"};
    for (const std::string& name : odd) dir.write(name, html_samples::layoutTiff());
    std::vector<std::string> args = {"layout.tif", "million.tif", "empty.tif", "text.tif", "gone.tif"};
    args.insert(args.end(), odd.begin(), odd.end());
    const RunResult written = writeReport(dir, "report.html", args);
    ASSERT_EQ(written.status, 2) << written.err;  // gone.tif is not there
    const RunResult checked = runProgram(kPython, {tool("check_report.py"), dir.full("report.html")}, dir.path);
    // The hatch pattern, eight legend swatches, and the bars of the layout file,
    // the million strips, the text file (all of it unreferenced) and the four
    // odd names; none for the missing file and the empty one.
    EXPECT_EQ(checked.out, "html ok, 16 svg ok\n");
    EXPECT_EQ(checked.status, 0) << checked.err;
    const std::string page = fileText(dir.full("report.html"));
    EXPECT_NE(page.find("<a href=\"#f6d\">&lt;&amp;&quot;&gt;.tif</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"#f9d\">lead<span class=\"raw\">\\xe3</span><span class=\"raw\">\\x81</span>.tif</a>"),
              std::string::npos);
    std::string unreadable = "<p>";
    unreadable.append(t::kUnreadableNote.english).append(" file not found</p>");
    EXPECT_EQ(countOf(page, unreadable), 1u);
}

// The bound for a file of a million strips: at most 3W + 1 = 3001 shapes on
// its bar, and at most 512 KiB for its whole section.
TEST(HtmlReportPage, AMillionStripsStayUnderTheBound) {
    TempDir dir;
    dir.write("million.tif", aMillionPaddedStrips());
    const RunResult written = writeReport(dir, "report.html", {"million.tif"});
    ASSERT_EQ(written.status, 0) << written.err;
    const std::string page = fileText(dir.full("report.html"));
    const size_t section = page.find("<section");
    const size_t sectionEnd = page.find("</section>", section);
    ASSERT_NE(sectionEnd, std::string::npos);
    const std::string_view bar = std::string_view(page).substr(section, sectionEnd - section);
    const size_t shapes = countOf(bar, "<rect ");
    EXPECT_LE(shapes, 3001u);
    EXPECT_LE(sectionEnd - section, 512u << 10);
    EXPECT_NE(bar.find(t::kMergedNote.english), std::string_view::npos);
    std::printf("million strips: %zu shapes, %zu bytes\n", shapes, sectionEnd - section);
}

TEST(HtmlReportPage, MemoryDoesNotGrowWithTheNumberOfFiles) {
    POSIX_ONLY("peak resident size from wait4");
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory in quarantine, so the peak grows with all ever allocated";
#endif
    TempDir dir;
    dir.write("layout.tif", html_samples::layoutTiff());
    dir.write("one.list", std::string("layout.tif\n"));
    std::string names;
    for (int i = 0; i < 10000; ++i) names += "layout.tif\n";
    dir.write("many.list", names);
    const RunResult one = writeReport(dir, "one.html", {"--files-from=one.list"});
    ASSERT_EQ(one.status, 1) << one.err;
    // Ten thousand files of 8 KB of report each: a front that kept the results
    // or the page would hold 80 MB.
    const RunResult many = writeReport(dir, "many.html", {"--files-from=many.list"});
    ASSERT_EQ(many.status, 1) << many.err;
    EXPECT_EQ(countOf(fileText(dir.full("many.html")), "<section class=\"file\""), 10000u);
    EXPECT_LT(many.peakRssKiB, one.peakRssKiB + 1024) << "one file: " << one.peakRssKiB << " KiB";
}

// Files of each verdict whose bars have a long run of image data, so that a
// screenshot counts the sections drawn by their bars.
Bytes wideGray(bool withResolution) {
    constexpr uint16_t kShort = 3, kLong = 4;
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, numbers(Order::II, 256, kShort, {64}));
    setEntry(image, numbers(Order::II, 257, kShort, {32}));
    setEntry(image, numbers(Order::II, 278, kShort, {32}));
    setEntry(image, numbers(Order::II, 279, kLong, {2048}));
    image.strip = Bytes(2048, 0x80);
    if (!withResolution) {
        for (int tag : {282, 283, 296}) removeEntry(image, static_cast<uint16_t>(tag));
    }
    return build(image);
}

// What a browser shows of a report: the number of bars, or the first row
// where a verdict's colour is drawn.
std::string shown(const TempDir& dir, const std::string& target, const std::string& how, const std::string& size) {
    const RunResult shot = runProgram(
        kPython, {tool("screenshot.py"), dir.full("report.html") + target, dir.full("shot.png"), size}, dir.path);
    EXPECT_EQ(shot.status, 0) << shot.out << shot.err;
    std::vector<std::string> args = {tool("page_pixels.py"), dir.full("shot.png"), dir.full("report.html")};
    for (size_t at = 0, end = 0; at <= how.size(); at = end + 1) {
        end = how.find(' ', at);
        if (end == std::string::npos) end = how.size();
        args.push_back(how.substr(at, end - at));
    }
    const RunResult read = runProgram(kPython, args, dir.path);
    EXPECT_EQ(read.status, 0) << read.out << read.err;
    return read.out;
}

// The views are links alone: with each as the page's target, chromium draws
// the sections it keeps, row and bar, and no other.
TEST(HtmlReportPage, TheViewsShowTheirFilesWithoutScript) {
    POSIX_ONLY("chromium");
    TempDir dir;
    dir.write("ok.tif", wideGray(true));
    dir.write("warnings.tif", wideGray(false));
    dir.write("errors.tif", html_samples::layoutTiff());
    const RunResult written = writeReport(dir, "report.html", {"ok.tif", "warnings.tif", "errors.tif", "gone.tif"});
    ASSERT_EQ(written.status, 2) << written.err;
    for (const auto& [target, bars] : std::vector<std::pair<std::string, std::string>>{
             {"", "3\n"}, {"#view-all", "3\n"}, {"#view-warnings", "2\n"}, {"#view-errors", "1\n"}}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(shown(dir, target, "bars", "1100x2400"), bars);
    }
}

// The totals are written last, and drawn first: with thirty sound files
// before the one with an error, the red of "Errors 1" is in the page's first
// lines, under the heading, and the error's own row far below.
TEST(HtmlReportPage, TheTotalsStandAboveTheRows) {
    POSIX_ONLY("chromium");
    TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) {
        names.push_back("ok" + std::to_string(i) + ".tif");
        dir.write(names.back(), wideGray(true));
    }
    names.push_back("errors.tif");
    dir.write("errors.tif", html_samples::layoutTiff());
    const RunResult written = writeReport(dir, "report.html", names);
    ASSERT_EQ(written.status, 1) << written.err;
    const int firstRed = std::stoi(shown(dir, "", "first v2", "1100x600"));
    EXPECT_GE(firstRed, 0);
    EXPECT_LT(firstRed, 120);
}

// Chromium draws the layout file, a byte to a pixel; the PNG is read back and
// the bar checked where the header, the gap and the overlap lie.
TEST(HtmlReportPage, ABrowserDrawsTheHeaderTheGapAndTheOverlap) {
    POSIX_ONLY("chromium");
    using namespace html_samples;
    TempDir dir;
    dir.write("layout.tif", layoutTiff());
    const RunResult written = writeReport(dir, "layout.html", {"layout.tif"});
    ASSERT_EQ(written.status, 1) << written.err;
    const RunResult shot =
        runProgram(kPython, {tool("screenshot.py"), dir.full("layout.html"), dir.full("layout.png")}, dir.path);
    ASSERT_EQ(shot.status, 0) << shot.out << shot.err;
    const auto part = [](const char* name, SampleRange bytes) {
        return std::string(name) + "=" + std::to_string(bytes.start) + ":" + std::to_string(bytes.end);
    };
    const RunResult pixels = runProgram(kPython,
                                        {tool("check_pixels.py"), dir.full("layout.png"), dir.full("layout.html"),
                                         std::to_string(kLayoutSize), part("header", kLayoutHeader),
                                         part("image", kLayoutFirstStrip), part("gap", kLayoutGap),
                                         part("overlap", kLayoutOverlap)},
                                        dir.path);
    EXPECT_EQ(pixels.status, 0) << pixels.out << pixels.err;
    EXPECT_EQ(pixels.out.find("FAIL"), std::string::npos) << pixels.out;
}

}  // namespace
