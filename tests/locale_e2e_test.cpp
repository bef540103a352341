// The locale picks the form of the texts: in a UTF-8 locale every fixed text is
// UTF-8, and everything else (values, layout, file names, statuses) is what the
// C locale gives. Each run here is compared with the same run under LC_ALL=C,
// converted from code page 932. POSIX builds only: Windows writes code page 932
// to files and pipes whatever its locale.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_tool.h"
#include "support/text_forms.h"

namespace {

namespace fs = std::filesystem;

// A file name as a UTF-8 system writes it, and a pattern that matches nothing:
// they must come out as these bytes.
const std::string kUtf8Name = "請求書.tif";
const std::string kUtf8Pattern = "請求*.pdf";

// The samples, one of them again under a UTF-8 name, and two broken files.
void writeFiles(const TempDir& dir) {
    for (const char* sample : {"every_field_type.tif", "fax_two_pages.tif", "rgb_scan.tif"}) {
        fs::copy_file(fs::path(PAGELENS_SAMPLES) / sample, fs::path(dir.path) / sample);
    }
    fs::copy_file(fs::path(PAGELENS_SAMPLES) / "fax_two_pages.tif", fs::path(dir.path) / kUtf8Name);
    dir.write("broken/short.tif", std::string("II*"));
    dir.write("broken/first_ifd_at_4.tif", tiffHeader(Order::II, 4));
}

struct Case {
    std::vector<std::string> args;
    bool reportLayout = false;  // a report whose columns are compared too
    std::string stdoutPath;     // standard output opened here, when set
};

RunResult runIn(const std::string& locale, const Case& c, const std::string& cwd) {
    RunOptions options;
    options.cwd = cwd;
    options.locale = locale;
    options.stdoutPath = c.stdoutPath;
    return runProcess(c.args, options);
}

TEST(Locale, Utf8LocalesGetTheTextsInUtf8AndEverythingElseAsItIs) {
    TempDir dir;
    writeFiles(dir);
    const std::vector<Case> cases = {
        // the samples in every mode: headings, labels, code names, the continuation marker
        {{"*_*.tif"}, true},
        {{"/D", "*_*.tif"}, true},
        {{"/F", "*_*.tif"}, true},
        {{"/S", "*_*.tif"}, true},
        // a UTF-8 name among them, in the /S first column and the file-name line
        {{"/S", "*.tif"}},
        {{"/D", kUtf8Name}},
        // the messages
        {{"nothing*.tif"}},
        {{kUtf8Pattern}},
        {{"broken/short.tif"}},
        {{"/S", "broken/first_ifd_at_4.tif"}},
        {{"fax_two_pages.tif"}, false, "/dev/full"},
        // the usage text
        {{}},
        {{"/X", "a.tif"}},
    };
    for (const std::string& locale : utf8Locales()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(locale + ": pagelens" + [&] {
                std::string line;
                for (const std::string& arg : c.args) line += " " + arg;
                return line;
            }());
            const RunResult bytes = runIn("C", c, dir.path);
            const RunResult utf8 = runIn(locale, c, dir.path);
            const std::vector<std::string> asTheyAre = {dir.path, kUtf8Name, kUtf8Pattern};
            EXPECT_EQ(utf8.out, utf8FromCp932(bytes.out, asTheyAre));
            EXPECT_EQ(utf8.err, utf8FromCp932(bytes.err, asTheyAre));
            EXPECT_EQ(utf8.status, bytes.status);
            if (c.reportLayout) {
                ASSERT_NE(bytes.out, utf8.out) << "no text of the report changed form";
                EXPECT_EQ(utf8Columns(utf8.out), cp932Columns(bytes.out)) << "a column moved";
            }
        }
    }
}

// The issue that made the locale count: a UTF-8 name in a /S run came out in
// two encodings, and a converter after the tool lost every row behind it.
TEST(Locale, Utf8NameAndTextsShareOneEncoding) {
    TempDir dir;
    writeFiles(dir);
    RunOptions options;
    options.cwd = dir.path;
    options.locale = "C.UTF-8";
    const RunResult run = runProcess({"/S", "*.tif"}, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "ファイル名,IFD,ImageWidth,ImageLength,BitsPerSample,Compression,(圧縮法),PhotometricInterpretation,"
              "(イメージデータの種類),XResolution,(m/n),YResolution,(m/n),ResolutionUnit,(測定単位)");
    EXPECT_NE(run.out.find("\n請求書.tif,0,1728,2200,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,200,1,2,inch\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
#endif
