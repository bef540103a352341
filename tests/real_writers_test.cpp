// Files written at test time by libtiff's own tools (ppm2tiff, tiffcp), single
// and multi-page, both byte orders, several compressions: every mode walks every
// IFD without error, and the IFDs and entries agree with what tiffdump lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/expected_text.h"
#include "support/run_tool.h"

namespace {

// Asks the shell, whose "command -v" exits with 0 only if it can find the tool; the output is
// thrown away because just the status counts.
bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command in dir; its output (stdout and stderr) and exit status.
std::pair<std::string, int> shell(const std::string& dir, const std::string& command) {
    // If cd fails, "&&" keeps the command from running in the wrong directory and the status is
    // non-zero. The redirection covers the command's error output, so a failing tool's message
    // ends up in the text returned.
    std::string line = "cd '" + dir + "' && " + command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) return {"popen failed", -1};
    std::string output;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    // This is a wait status and not the bare exit code: an exit with 1 arrives as 256. Callers
    // should compare it with 0 and nothing else.
    int status = pclose(pipe);
    return {output, status};
}

std::vector<std::string> lines(const std::string& text) {
    // A newline at the end adds no empty line, and a last line without a newline is still
    // returned.
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::vector<std::string> split(const std::string& row, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(row);
    while (std::getline(in, field, separator)) fields.push_back(field);
    // getline yields nothing after a final separator, so "a,b," would give two fields. The empty
    // third one is added here, which keeps the column count right for rows whose last column is
    // empty.
    if (!row.empty() && row.back() == separator) fields.push_back("");
    return fields;
}

struct EntryKey {
    // Identifies an entry by what both listings print in the same form; the entry's value is left
    // out of the comparison.
    unsigned tag, type, count;
    bool operator==(const EntryKey&) const = default;
};

std::ostream& operator<<(std::ostream& out, const EntryKey& e) {
    return out << e.tag << "/" << e.type << "x" << e.count;
}

struct Directory {
    // Offset of the following IFD, 0 when there is none.
    unsigned long next = 0;
    std::vector<EntryKey> entries;
};

// "Directory 0: offset 8 (0x8) next 0 (0)" and "ImageWidth (256) SHORT (3) 1<4>".
std::vector<Directory> tiffdumpDirectories(const std::string& output) {
    // The directory pattern captures only the next offset. From the entry line quoted above, the
    // other pattern takes 256, 3 and 1 as tag, type and count; the "<" after the count anchors it,
    // so other numbers in brackets do not match.
    static const std::regex directory(R"(^Directory \d+: offset \d+ \(0x[0-9a-f]+\) next (\d+) )");
    static const std::regex entry(R"(\((\d+)\) [A-Z]+ \((\d+)\) (\d+)<)");
    std::vector<Directory> result;
    for (const std::string& line : lines(output)) {
        std::smatch m;
        // Lines before the first directory line are passed over, because back() needs a directory
        // to add the entry to.
        if (std::regex_search(line, m, directory)) {
            result.push_back({std::stoul(m[1]), {}});
        } else if (!result.empty() && std::regex_search(line, m, entry)) {
            result.back().entries.push_back(
                {static_cast<unsigned>(std::stoul(m[1])), static_cast<unsigned>(std::stoul(m[2])),
                 static_cast<unsigned>(std::stoul(m[3]))});
        }
    }
    return result;
}

// The IFD lines and entry lines of the detailed report (the CP932 bytes of the
// Japanese words hold no '=', '(' or digit).
std::vector<Directory> reportDirectories(const std::string& report, std::vector<unsigned>* entryCounts) {
    // The groups are the IFD's number, its entry count, and the next offset in hex and again in
    // decimal. "[^=]*" steps over the words before each "=" whatever their bytes are. In the entry
    // pattern the type's name may be padded or empty, since the number before it is what counts.
    static const std::regex ifd(R"(^ IFD:(\d+)  [^=]*=(\d+) [^=]*=0x([0-9a-f]+)\((\d+)\)$)");
    static const std::regex entry(R"(^  \d{2,} : (\d+), (\d+)\( *[A-Z]*\)x *(\d+) / )");
    std::vector<Directory> result;
    for (const std::string& line : lines(report)) {
        std::smatch m;
        if (std::regex_search(line, m, ifd)) {
            // The number printed must equal the count of IFDs collected so far, so numbering
            // starts at 0 without gaps. The checks here are EXPECTs because an ASSERT cannot be
            // used in a function that returns a value.
            EXPECT_EQ(std::stoul(m[1]), result.size()) << line;
            EXPECT_EQ(std::stoul(m[3], nullptr, 16), std::stoul(m[4])) << line;
            // Appended in step with result, so index k means the same IFD in both. The vector is
            // not cleared here; the caller has to pass an empty one.
            entryCounts->push_back(static_cast<unsigned>(std::stoul(m[2])));
            result.push_back({std::stoul(m[4]), {}});
        } else if (!result.empty() && std::regex_search(line, m, entry)) {
            result.back().entries.push_back(
                {static_cast<unsigned>(std::stoul(m[1])), static_cast<unsigned>(std::stoul(m[2])),
                 static_cast<unsigned>(std::stoul(m[3]))});
        }
    }
    return result;
}

struct Page {
    unsigned width, height, compression;
    bool resolution300;  // written with ppm2tiff -R 300
};

struct Written {
    std::string name;
    std::string command;  // run in the directory of the inputs
    std::vector<Page> pages;
    bool bigEndian = false;
};

// Netpbm inputs with a fixed pattern: 6x4 RGB, 5x3 gray, 13x5 bilevel.
void writeInputs(const TempDir& dir) {
    std::string rgb = "P6\n6 4\n255\n", gray = "P5\n5 3\n255\n", bilevel = "P4\n13 5\n";
    // P6 has three bytes a pixel, hence 6 * 4 * 3 = 72. A P4 row is padded to whole bytes, so 13
    // pixels take 2 bytes and five rows take 10. The cast keeps the low byte of each product.
    for (int i = 0; i < 6 * 4 * 3; ++i) rgb.push_back(static_cast<char>(i * 37));
    for (int i = 0; i < 5 * 3; ++i) gray.push_back(static_cast<char>(i * 17));
    for (int i = 0; i < 2 * 5; ++i) bilevel.push_back(static_cast<char>(0xa5 ^ (i * 29)));
    dir.write("rgb.ppm", rgb);
    dir.write("gray.pgm", gray);
    dir.write("bilevel.pbm", bilevel);
}

std::vector<Written> writtenFiles() {
    // Width, height, compression and the resolution flag. The compression numbers are TIFF's own
    // and must fit the -c option of the command that writes the page: 1 none, 3 g3, 4 g4, 5 lzw,
    // 32773 packbits.
    const Page rgb300{6, 4, 1, true}, rgbLzw{6, 4, 5, false}, grayPackbits{5, 3, 32773, false},
        bilevelG3{13, 5, 3, false}, bilevelG4{13, 5, 4, false}, bilevelNone{13, 5, 1, false};
    // Works on a copy, so only the compression changes: a page that tiffcp packs anew keeps its
    // size and its resolution, and as(rgb300, 5) is still checked for 300.
    auto as = [](Page page, unsigned compression) {
        page.compression = compression;
        return page;
    };
    // The order must be that of allPages below, because page k of a combined file is compared with
    // element k.
    const std::string all = "rgb_none.tif rgb_lzw.tif gray_packbits.tif bilevel_g3.tif bilevel_g4.tif bilevel_none.tif";
    const std::vector<Page> allPages = {rgb300, rgbLzw, grayPackbits, bilevelG3, bilevelG4, bilevelNone};
    std::vector<Page> allNone;
    for (const Page& page : allPages) allNone.push_back(as(page, 1));
    // The commands run from top to bottom, and the tiffcp rows read files written by the ppm2tiff
    // rows, so the single-page files have to stay first.
    return {
        {"rgb_none.tif", "ppm2tiff -R 300 -c none rgb.ppm rgb_none.tif", {rgb300}},
        {"rgb_lzw.tif", "ppm2tiff -c lzw rgb.ppm rgb_lzw.tif", {rgbLzw}},
        {"gray_packbits.tif", "ppm2tiff -c packbits gray.pgm gray_packbits.tif", {grayPackbits}},
        {"bilevel_g3.tif", "ppm2tiff -c g3 bilevel.pbm bilevel_g3.tif", {bilevelG3}},
        {"bilevel_g4.tif", "ppm2tiff -c g4 bilevel.pbm bilevel_g4.tif", {bilevelG4}},
        {"bilevel_none.tif", "ppm2tiff -c none bilevel.pbm bilevel_none.tif", {bilevelNone}},
        {"multi_ii.tif", "tiffcp -L " + all + " multi_ii.tif", allPages},
        {"multi_mm.tif", "tiffcp -B " + all + " multi_mm.tif", allPages, true},
        {"multi_none_mm.tif", "tiffcp -B -c none " + all + " multi_none_mm.tif", allNone, true},
        {"multi_lzw.tif", "tiffcp -c lzw rgb_none.tif gray_packbits.tif bilevel_g4.tif multi_lzw.tif",
         {as(rgb300, 5), as(grayPackbits, 5), as(bilevelG4, 5)}},
        {"multi_packbits_mm.tif", "tiffcp -B -c packbits rgb_lzw.tif bilevel_g3.tif multi_packbits_mm.tif",
         {as(rgbLzw, 32773), as(bilevelG3, 32773)},
         true},
        {"multi_g3.tif", "tiffcp -c g3 bilevel_none.tif bilevel_g4.tif bilevel_g3.tif multi_g3.tif",
         {as(bilevelNone, 3), as(bilevelG4, 3), as(bilevelG3, 3)}},
        {"multi_g4_mm.tif", "tiffcp -B -c g4 bilevel_none.tif bilevel_g3.tif multi_g4_mm.tif",
         {as(bilevelNone, 4), as(bilevelG3, 4)},
         true},
    };
}

// Every detailed mode walks every IFD as tiffdump lists it.
void checkDetailedModes(const TempDir& dir, const std::vector<Written>& files) {
    for (const Written& file : files) {
        SCOPED_TRACE(file.command);
        auto [dump, dumpStatus] = shell(dir.path, "tiffdump " + file.name);
        // A fatal failure leaves this function but not the test, so the remaining files are
        // skipped here while the short mode is still checked.
        ASSERT_EQ(dumpStatus, 0) << dump;
        std::vector<Directory> expected = tiffdumpDirectories(dump);
        ASSERT_EQ(expected.size(), file.pages.size()) << dump;

        // Holds the IFD lines of the first mode run on this file, against which the later modes
        // are compared.
        std::string detailIfdLines;
        for (const char* mode : {"", "/N", "/D", "/F"}) {
            SCOPED_TRACE(mode);
            // Without a switch the argument is left out altogether; an empty string would be
            // passed on as an argument of its own.
            RunResult result = *mode ? runTool({mode, file.name}, dir.path) : runTool({file.name}, dir.path);
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.err, "");
            std::vector<unsigned> entryCounts;
            std::vector<Directory> reported = reportDirectories(result.out, &entryCounts);
            // Makes the indexing below valid for entryCounts as well, which has one element for
            // each reported IFD.
            ASSERT_EQ(reported.size(), expected.size());
            for (size_t k = 0; k < expected.size(); ++k) {
                SCOPED_TRACE(::testing::Message() << "IFD " << k);
                // If the pattern stopped fitting tiffdump's output, an empty list could agree with
                // another empty list; the lower bound catches that.
                EXPECT_GE(expected[k].entries.size(), 8u) << "tiffdump listing not understood";
                EXPECT_EQ(reported[k].next, expected[k].next);
                // The count printed in the IFD line is tested apart from the entry lines, so a
                // wrong number and a missing line show up as different failures.
                EXPECT_EQ(entryCounts[k], expected[k].entries.size());
                EXPECT_EQ(reported[k].entries, expected[k].entries);
            }
            std::string ifdLines;
            for (const std::string& line : lines(result.out)) {
                // Searching backwards from position 0 can only match at the start of the line, so
                // this is a prefix test.
                if (line.rfind(" IFD:", 0) == 0) ifdLines += line + "\n";
            }
            if (detailIfdLines.empty()) detailIfdLines = ifdLines;
            EXPECT_EQ(ifdLines, detailIfdLines) << "IFD lines differ between modes";
        }
    }
}

// /S gives one row per IFD with the page's facts, file by file and all in one run.
void checkShortMode(const TempDir& dir, const std::vector<Written>& files) {
    const std::string heading = shortHeading().substr(0, shortHeading().size() - 1);  // without its newline
    size_t allRows = 0;
    for (const Written& file : files) {
        SCOPED_TRACE(file.command);
        RunResult result = runTool({"/S", file.name}, dir.path);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        std::vector<std::string> rows = lines(result.out);
        // One row for the heading and one for each page: a file of six pages gives seven.
        ASSERT_EQ(rows.size(), file.pages.size() + 1);
        EXPECT_EQ(rows[0], heading);
        for (size_t k = 0; k < file.pages.size(); ++k) {
            SCOPED_TRACE(rows[k + 1]);
            const Page& page = file.pages[k];
            std::vector<std::string> column = split(rows[k + 1], ',');
            ASSERT_EQ(column.size(), 15u);
            // The name stands only in the row of a file's first page; the rows of its other pages
            // leave the column empty.
            EXPECT_EQ(column[0], k == 0 ? file.name : "");
            EXPECT_EQ(column[1], std::to_string(k));
            EXPECT_EQ(column[2], std::to_string(page.width));
            EXPECT_EQ(column[3], std::to_string(page.height));
            EXPECT_EQ(column[5], std::to_string(page.compression));
            if (page.resolution300) {
                // RATIONAL 300/1 read as one 64-bit number: "II" gives the denominator first.
                std::string expected = file.bigEndian ? "300,1,300,1" : "1,300,1,300";
                // Columns 9 and 10 hold one resolution, 11 and 12 the other, each as two 32-bit
                // halves. Joined, they are checked in one comparison.
                EXPECT_EQ(column[9] + "," + column[10] + "," + column[11] + "," + column[12], expected);
                EXPECT_EQ(column[13], "2");
            }
        }
        allRows += file.pages.size();
    }

    // All files in one run: one heading, then every row.
    RunResult all = runTool({"/S", "*.tif"}, dir.path);
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.err, "");
    std::vector<std::string> rows = lines(all.out);
    // The total fits only if the directory holds no other .tif file. The inputs end in .ppm, .pgm
    // and .pbm, so whatever "*.tif" finds must have its row in writtenFiles.
    ASSERT_EQ(rows.size(), allRows + 1);
    EXPECT_EQ(rows[0], heading);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_NE(rows[i], heading);
}

// The files are written once for both checks: the libtiff tools take longer than the checks.
TEST(RealWriters, EveryModeAgreesWithTiffdump) {
    // The skip has to stand in the test body, because it works by returning from the function it
    // is in.
    for (const char* tool : {"ppm2tiff", "tiffcp", "tiffdump"}) {
        if (!onPath(tool)) GTEST_SKIP() << tool << " is missing (Debian package libtiff-tools)";
    }
    TempDir dir;
    writeInputs(dir);
    const std::vector<Written> files = writtenFiles();
    for (const Written& file : files) {
        auto [output, status] = shell(dir.path, file.command);
        // Stops at the first command that fails, since later commands may need its file as input.
        ASSERT_EQ(status, 0) << file.command << "\n" << output;
    }
    {
        SCOPED_TRACE("detailed modes");
        checkDetailedModes(dir, files);
    }
    {
        SCOPED_TRACE("short mode");
        checkShortMode(dir, files);
    }
}

}  // namespace
