// The command line, the run loop and the loading of each file, end to end: the
// real binary in a temporary directory, its stdout and stderr bytes and its exit
// status compared exactly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/report_stream.h"
#include "report/messages.h"
#include "support/expected_text.h"
#include "support/run_tool.h"
#include "platform/image_buffer.h"
#include "platform/load_file.h"
#ifdef _WIN32
#include "support/run_tool_win32.h"
#endif
#include "tiff/context.h"

namespace {

using Args = std::vector<std::string>;

std::string heading() { return shortHeading(); }

const std::string kHeaderII8 = headerBlock(Order::II, 8);
const std::string kHeaderMM8 = headerBlock(Order::MM, 8);
const std::string kEmptyIfd = ifdLines(0, 0, 0);

void expectRun(const RunResult& result, const std::string& out, const std::string& err, int status) {
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.status, status);
}

// ------------------------------------------------------------- command line

// The switch is seen only through the report, so each group of command lines
// must give identical output, and the four groups four different outputs: a
// listing of 20 values shows 1 (Default, Normal), 16 (Detail) or all (Full).
TEST(CommandLine, TheLastSwitchSelectsTheReport) {
    TempDir dir;
    const Bytes file = buildTiff(Order::II, {{{shortsEntry(Order::II, 273, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                                           13, 14, 15, 16, 17, 18, 19, 20})}}});
    dir.write("f.tif", file);
    const std::string longShort = "/S" + std::string(2000, 'x');
    const std::vector<std::vector<Args>> groups = {
        {{"/S", "f.tif"}, {"/s", "f.tif"}, {"/short", "f.tif"}, {"/Sxyz", "f.tif"}, {"/D", "/S", "f.tif"},
         {"f.tif", "/S"}, {"/F", "f.tif", "/s"}, {longShort, "f.tif"}},
        {{"f.tif"}, {"/N", "f.tif"}, {"/n", "f.tif"}, {"/S", "/N", "f.tif"}, {"f.tif", "/N"}},
        {{"/D", "f.tif"}, {"/d", "f.tif"}, {"/S", "/D", "f.tif"}, {"f.tif", "/D"}, {"/F", "/d", "f.tif"}},
        {{"/F", "f.tif"}, {"/f", "f.tif"}, {"/full", "f.tif"}, {"/D", "/F", "f.tif"}, {"f.tif", "/f"}},
    };
    std::vector<std::string> outputs;
    for (const std::vector<Args>& group : groups) {
        std::string first;
        for (const Args& args : group) {
            SCOPED_TRACE(describeArgs(args));
            RunResult result = runTool(args, dir.path);
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.status, 0);
            if (&args == &group.front()) first = result.out;
            EXPECT_EQ(result.out, first);
        }
        outputs.push_back(first);
    }
    const std::string report = fileLines(dir.full("f.tif"), file.size()) + kHeaderII8;
    EXPECT_EQ(outputs[0].substr(0, heading().size()), heading()) << "Short";
    for (size_t i = 1; i < outputs.size(); ++i) {
        SCOPED_TRACE("group " + std::to_string(i));
        EXPECT_EQ(outputs[i].substr(0, report.size()), report);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(outputs[i], outputs[j]) << "same as group " << j;
    }
}

TEST(CommandLine, AcceptedInputs) {
    TempDir dir;
    dir.write("a.tif", emptyTiff(Order::II));
    dir.write("-S", emptyTiff(Order::MM));
    dir.write("sub/c.tif", emptyTiff(Order::MM));
    const std::string longPattern(3000, 'p');
    struct Case {
        Args args;
        std::string out, err;
        int status;
    };
    const std::vector<Case> cases = {
        {{"-S"}, emptyTiffReport(dir.full("-S"), Order::MM), "", 0},
        {{"/S", "-S"}, heading() + emptyTiffRow("-S"), "", 0},
        {{""}, "", notFound(""), 0},
        {{dir.full("a.tif")}, emptyTiffReport(dir.full("a.tif"), Order::II), "", 0},
        {{"/S", dir.full("a.tif")}, heading() + emptyTiffRow("a.tif"), "", 0},
        {{dir.full("sub") + "/*.tif"}, emptyTiffReport(dir.full("sub/c.tif"), Order::MM), "", 0},
        {{"sub/c.tif"}, emptyTiffReport(dir.full("sub/c.tif"), Order::MM), "", 0},
        {{"sub/../a.tif"}, emptyTiffReport(dir.full("a.tif"), Order::II), "", 0},
        {{longPattern}, "", notFound(longPattern), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describeArgs(c.args));
        expectRun(runTool(c.args, dir.path), c.out, c.err, c.status);
    }
}

// --------------------------------------------------------------- the search

TEST(Search, NothingMatchesGivesThePatternAsTyped) {
    POSIX_ONLY("case-sensitive matching");
    TempDir dir;
    dir.write("a.tif", emptyTiff(Order::II));
    dir.mkdir("sub");
    const std::vector<std::string> patterns = {
        "none.tif",
        "*.png",
        "A.TIF",
        "sub/none.tif",
        "nodir/*.tif",
        "sub/",
        "./sub/../none*",
        "a.tif/*",
        dir.path + "/none.tif",
        "\x95\x5C*.tif",
        "a.tif\\*",
    };
    for (const std::string& pattern : patterns) {
        for (bool shortMode : {false, true}) {
            Args args = shortMode ? Args{"/S", pattern} : Args{pattern};
            SCOPED_TRACE(describeArgs(args));
            expectRun(runTool(args, dir.path), "", notFound(pattern), 0);
        }
    }
}

TEST(Search, DirectoriesAndDotsArePassedOverSilently) {
    POSIX_ONLY("symbolic links");
    TempDir dir;
    dir.mkdir("only/sub");
    dir.mkdir("only/other.tif");
    ASSERT_EQ(::symlink("sub", dir.full("only/link").c_str()), 0);
    const std::vector<std::string> patterns = {"only", "only/*", "only/*.tif", "only/.", "only/..", "only/.*",
                                               ".", "..", "only/link", "only/?ub"};
    for (const std::string& pattern : patterns) {
        for (bool shortMode : {false, true}) {
            Args args = shortMode ? Args{"/S", pattern} : Args{pattern};
            SCOPED_TRACE(describeArgs(args));
            expectRun(runTool(args, dir.path), "", "", 0);
        }
    }
}

// Files in byte order of their names; a directory among them is no failure.
TEST(Search, FilesInByteOrderAroundDirectories) {
    POSIX_ONLY("byte order of names, case, links");
    TempDir dir;
    dir.write("a.tif", emptyTiff(Order::II));
    dir.write("B.tif", emptyTiff(Order::MM));
    dir.mkdir("b.tif");
    dir.write("c.tif", emptyTiff(Order::II));
    ASSERT_EQ(::symlink("b.tif", dir.full("bb.tif").c_str()), 0);
    expectRun(runTool({"*.tif"}, dir.path),
              emptyTiffReport(dir.full("B.tif"), Order::MM) + emptyTiffReport(dir.full("a.tif"), Order::II) +
                  emptyTiffReport(dir.full("c.tif"), Order::II),
              "", 0);
    // Short mode: one heading for the run, then one row per file.
    expectRun(runTool({"/S", "*"}, dir.path),
              heading() + emptyTiffRow("B.tif") + emptyTiffRow("a.tif") + emptyTiffRow("c.tif"), "", 0);
}

// The display name is the match's name and extension, cut at the last "\" or
// "/" that is no trail byte of a double-byte character.
TEST(Search, DisplayNameOfAMatch) {
    POSIX_ONLY("names ending in \".\" or holding \"\\\"");
    struct Case {
        std::string fileName;
        std::string displayName;
    };
    const std::vector<Case> cases = {
        {"page.01.tif", "page.01.tif"},
        {"noext", "noext"},
        {".hidden", ".hidden"},
        {"a.", "a."},
        {"\x95\x5C.tif", cp932("表.tif")},
        {"\x83\x5C\x83\x74\x83\x67", cp932("ソフト")},
        {"a\\b.tif", "b.tif"},  // "\" is a separator of the split, though no separator of the finder
        {"x\xB1\\y.tif", "y.tif"},  // a half-width katakana is a single byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        TempDir dir;
        std::string path = dir.write(c.fileName, std::string("II*"));
        expectRun(runTool({c.fileName}, dir.path), fileLines(path, 3), sizeOver(c.displayName, 3), 255);
    }
}

// A directory whose name ends in a lead byte of code page 932: the "/" after it
// still ends the directory part, so the match is named by its own name.
TEST(Search, DirectoryEndingInALeadByte) {
    POSIX_ONLY("names ending in a lone lead byte");
    TempDir dir;
    const std::string shortDir = "x\x95";
    const std::string longDir = std::string(199, 'd') + "\x95";   // 200 bytes
    const std::string longName = std::string(56, 'n') + ".tif";  // 60 bytes
    ASSERT_LE(dir.path.size() + 1 + longDir.size() + 1, 255u);
    for (const std::string& file : {shortDir + "/inner.tif", longDir + "/" + longName}) {
        SCOPED_TRACE(file.substr(0, 40));
        std::string path = dir.write(file, emptyTiff(Order::II));
        std::string name = file.substr(file.rfind('/') + 1);
        expectRun(runTool({"/S", file}, dir.path), heading() + emptyTiffRow(name), "", 0);
        expectRun(runTool({file}, dir.path), emptyTiffReport(path, Order::II), "", 0);
        // A failing match is named the same way in its message.
        dir.write(file, std::string("II*"));
        expectRun(runTool({"/S", file}, dir.path), "", sizeOver(name, 3), 255);
    }
}

// The directory part of a full path holds at most 255 bytes, its last "/" included.
TEST(Search, FullPathThatDoesNotFitTheSplit) {
    POSIX_ONLY("paths longer than MAX_PATH");
    TempDir dir;
    ASSERT_LT(dir.path.size() + 2, 200u);
    const std::string fits(253 - dir.path.size(), 'd');       // directory part of 255 bytes
    const std::string tooLong(254 - dir.path.size(), 'e');    // 256 bytes
    dir.write(fits + "/f.tif", emptyTiff(Order::II));
    dir.write(tooLong + "/f.tif", emptyTiff(Order::II));
    const std::string onlyDirs(254 - dir.path.size(), 'o');  // 256 bytes too
    dir.mkdir(onlyDirs + "/sub");
    ASSERT_EQ((dir.full(fits) + "/").size(), 255u);
    expectRun(runTool({fits + "/f.tif"}, dir.path), emptyTiffReport(dir.full(fits + "/f.tif"), Order::II), "", 0);
    for (const Args& args : {Args{tooLong + "/f.tif"}, Args{"/S", tooLong + "/*.tif"}, Args{tooLong + "/*"}}) {
        SCOPED_TRACE(describeArgs(args));
        expectRun(runTool(args, dir.path), "", "", 255);
    }
    // Directories and dots are passed over before the split.
    expectRun(runTool({onlyDirs + "/*"}, dir.path), "", "", 0);
}

// ----------------------------------------------------------- the first failure

// Three files, the second of which fails: the first is reported in full, the
// second gives its message, the third is never touched.
TEST(FirstFailure, EndsTheRun) {
    POSIX_ONLY("byte order of names, dangling links");
    struct Case {
        std::string name;
        bool dangling;             // b.tif is a link to nothing
        std::string second;        // else the contents of b.tif
        std::string afterNameLine; // b.tif's detailed report after its file-name line
        std::string message;       // empty: the open message
    };
    const std::vector<Case> cases = {
        {"no TIFF at all", false, "not a TIFF file!", sizeLine(16), formatError("b.tif")},
        {"too short", false, "MM", sizeLine(2), sizeOver("b.tif", 2)},
        {"unopenable", true, "", "", ""},
        {"no room for the IFD", false, toString(tiffHeader(Order::II, 8)),
         sizeLine(8) + kHeaderII8, formatError("b.tif")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("a.tif", emptyTiff(Order::II));
        if (c.dangling) {
            ASSERT_EQ(::symlink("missing", dir.full("b.tif").c_str()), 0);
        } else {
            dir.write("b.tif", c.second);
        }
        dir.write("c.tif", emptyTiff(Order::MM));
        const std::string message = c.dangling ? openError(dir.full("b.tif")) : c.message;
        const std::string aReport = emptyTiffReport(dir.full("a.tif"), Order::II);
        const std::string bReport = fileNameLine(dir.full("b.tif")) + c.afterNameLine;
        const std::string aRow = heading() + emptyTiffRow("a.tif");

        expectRun(runTool({"*.tif"}, dir.path), aReport + bReport, message, 255);
        expectRun(runToolCombined({"*.tif"}, dir.path), aReport + bReport + message, "", 255);
        expectRun(runTool({"/S", "*.tif"}, dir.path), aRow, message, 255);
        expectRun(runToolCombined({"/S", "*.tif"}, dir.path), aRow + message, "", 255);
    }
}

// ------------------------------------------------------------ loading a file

struct LoadCase {
    std::string name;
    Bytes file;
    std::string afterSizeLine;  // detailed report after the file-name and size lines
    std::string shortOut;       // the whole report in Short mode
    std::string err;
    int status;
};

// The detailed modes print the file-name and size lines first, Short prints no
// file, size or header lines. A file that fails its load or header check runs
// in the detailed modes of the shortest and the longest listing and in Short;
// the others differ from these only in the listings that such a file never
// reaches. A sound file runs in all five modes.
void expectLoad(const LoadCase& c) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.write("f.tif", c.file);
    std::string detailed = fileLines(path, c.file.size()) + c.afterSizeLine;
    const std::vector<std::string> failingModes = {"", "/F", "/S"}, allModes = {"", "/N", "/D", "/F", "/S"};
    for (const std::string& option : c.status == 0 ? allModes : failingModes) {
        Args args = option.empty() ? Args{"f.tif"} : Args{option, "f.tif"};
        SCOPED_TRACE(describeArgs(args));
        expectRun(runTool(args, dir.path), option == "/S" ? c.shortOut : detailed, c.err, c.status);
    }
}

TEST(Load, FilesShorterThanTheHeader) {
    const Bytes header = {'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00};
    for (size_t length = 0; length < 8; ++length) {
        expectLoad({std::to_string(length) + " bytes", Bytes(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(length)), "", "",
                    sizeOver("f.tif", length), 255});
    }
}

TEST(Load, HeaderChecks) {
    const std::string format = formatError("f.tif");
    const std::vector<LoadCase> cases = {
        {"mark IM", {'I', 'M', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00}, "", "", format, 255},
        {"mark MI", {'M', 'I', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08}, "", "", format, 255},
        {"mark ii", {'i', 'i', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00}, "", "", format, 255},
        {"mark zero", {0x00, 0x00, 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0}, "", "", format, 255},
        {"II with version bytes 00 2A", {'I', 'I', 0x00, 0x2A, 0x08, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0}, "", "",
         format, 255},
        {"MM with version bytes 2A 00", {'M', 'M', 0x2A, 0x00, 0x00, 0x00, 0x00, 0x08, 0, 0, 0, 0, 0, 0}, "", "",
         format, 255},
        {"II version 43", {'I', 'I', 0x2B, 0x00, 0x08, 0x00, 0x00, 0x00}, "", "", format, 255},
        {"II version 42 + 256", {'I', 'I', 0x2A, 0x01, 0x08, 0x00, 0x00, 0x00}, "", "", format, 255},
        {"II first IFD 7", {'I', 'I', 0x2A, 0x00, 0x07, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0}, "", "", format, 255},
        {"II first IFD 0", {'I', 'I', 0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0}, "", "", format, 255},
        {"MM first IFD 7", {'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x07, 0, 0, 0, 0, 0, 0}, "", "", format, 255},
        // Accepted headers of exactly 8 bytes: the header block, then the walk finds
        // no room for an IFD at offset 8.
        {"II first IFD 8, 8 bytes", {'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00}, kHeaderII8, heading(), format,
         255},
        {"MM with version bytes 00 2A, 8 bytes", {'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08}, kHeaderMM8,
         heading(), format, 255},
        // The first IFD offset is a full 32-bit number in the file's order.
        {"MM first IFD bytes 07 00 00 00", {'M', 'M', 0x00, 0x2A, 0x07, 0x00, 0x00, 0x00},
         headerBlock(Order::MM, 0x7000000),
         heading(), format, 255},
        {"II first IFD 0x12345", {'I', 'I', 0x2A, 0x00, 0x45, 0x23, 0x01, 0x00},
         headerBlock(Order::II, 0x12345),
         heading(), format, 255},
        {"II first IFD 0xffffffff", {'I', 'I', 0x2A, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},
         headerBlock(Order::II, 0xffffffff),
         heading(), format, 255},
        {"MM first IFD 0x80000000", {'M', 'M', 0x00, 0x2A, 0x80, 0x00, 0x00, 0x00},
         headerBlock(Order::MM, 0x80000000),
         heading(), format, 255},
    };
    for (const LoadCase& c : cases) expectLoad(c);
}

TEST(Load, HeaderBlockOfACompleteFile) {
    ByteWriter far{Order::MM, tiffHeader(Order::MM, 0x10000)};
    far.zeros(0x10000 - 8).u16(0).u32(0);
    const std::vector<LoadCase> cases = {
        {"II", emptyTiff(Order::II), kHeaderII8 + kEmptyIfd, heading() + emptyTiffRow("f.tif"), "", 0},
        {"MM", emptyTiff(Order::MM), kHeaderMM8 + kEmptyIfd, heading() + emptyTiffRow("f.tif"), "", 0},
        {"MM, first IFD at 0x10000", far.data,
         headerBlock(Order::MM, 0x10000) + kEmptyIfd,
         heading() + emptyTiffRow("f.tif"), "", 0},
    };
    for (const LoadCase& c : cases) expectLoad(c);
}

// A dangling link or a link loop exists for lstat but cannot be opened. (Tests
// run as root, for whom file modes do not stop a read.)
TEST(Load, UnopenableFileGivesTheOpenMessageWithTheFullPath) {
    POSIX_ONLY("dangling links");
    TempDir dir;
    ASSERT_EQ(::symlink("missing", dir.full("dangling.tif").c_str()), 0);
    ASSERT_EQ(::symlink("loop.tif", dir.full("loop.tif").c_str()), 0);
    for (const std::string name : {"dangling.tif", "loop.tif"}) {
        SCOPED_TRACE(name);
        std::string path = dir.full(name);
        expectRun(runTool({name}, dir.path), fileNameLine(path), openError(path), 255);
        expectRun(runToolCombined({name}, dir.path), fileNameLine(path) + openError(path), "", 255);
        expectRun(runTool({"/S", name}, dir.path), "", openError(path), 255);
    }
}

// A link to a file is read through; the report names the link.
TEST(Load, LinkToAFileIsReadUnderItsOwnName) {
    POSIX_ONLY("symbolic links");
    TempDir dir;
    dir.write("real/target.tif", emptyTiff(Order::MM));
    ASSERT_EQ(::symlink("real/target.tif", dir.full("link.tif").c_str()), 0);
    expectRun(runTool({"link.tif"}, dir.path), emptyTiffReport(dir.full("link.tif"), Order::MM), "", 0);
    expectRun(runTool({"/S", "link.tif"}, dir.path), heading() + emptyTiffRow("link.tif"), "", 0);
}

// A sysfs attribute claims 4096 bytes but reads far fewer: a short read.
TEST(Load, ShortReadGivesTheReadMessage) {
    POSIX_ONLY("sysfs");
    std::string found;
    for (const char* candidate : {"/sys/devices/system/cpu/online", "/sys/devices/system/cpu/possible",
                                  "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        struct stat info;
        if (::stat(candidate, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 8) continue;
        std::ifstream in(candidate, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (text.str().size() < static_cast<size_t>(info.st_size)) {
            found = candidate;
            break;
        }
    }
    if (found.empty()) GTEST_SKIP() << "no file here whose length exceeds what it reads";
    struct stat info;
    ASSERT_EQ(::stat(found.c_str(), &info), 0);
    char resolved[PATH_MAX];
    std::string directory = found.substr(0, found.rfind('/'));
    ASSERT_NE(::realpath(directory.c_str(), resolved), nullptr);
    std::string name = found.substr(found.rfind('/') + 1);
    TempDir dir;
    expectRun(runTool({found}, dir.path),
              fileLines(std::string(resolved) + "/" + name, static_cast<unsigned long long>(info.st_size)),
              readError(name), 255);
    expectRun(runTool({"/S", found}, dir.path), "", readError(name), 255);
}

TEST(Load, NoMemoryForTheImage) {
    POSIX_ONLY("fork and setrlimit");
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than the limit this test sets";
#endif
    TempDir dir;
    std::string path = dir.write("huge.tif", emptyTiff(Order::II));
    ASSERT_EQ(::truncate(path.c_str(), 1 << 30), 0);  // sparse
    const rlim_t limit = 256u << 20;
    expectRun(runUnderAddressLimit({"huge.tif"}, dir.path, limit),
              fileNameLine(path) + sizeLine(1073741824), outOfMemory(),
              255);
    expectRun(runUnderAddressLimit({"/S", "huge.tif"}, dir.path, limit), "", outOfMemory(), 255);
}

// ------------------------------------------------- loading, in process

struct Captured {
    std::string report, errors;
    Captured() { platform::captureStreams(&report, &errors); }
    ~Captured() { platform::restoreStreams(); }
};

// A load and its lines and message, as the run loop does them.
LoadFacts loadAndReport(const InspectionContext& context, ImageBuffer& image) {
    LoadFacts facts = loadFile(*context.filePath, {8, 0xFFFFFFFFu}, image);
    reportLoad(context, facts);
    return facts;
}

TEST(LoadInProcess, FileThatVanishedIsNotFoundByItsFullPath) {
    TempDir dir;
    const std::string path = dir.full("gone.tif");
    const std::string name = "gone.tif";
    for (OutputMode mode : {OutputMode::Default, OutputMode::Short}) {
        SCOPED_TRACE(static_cast<int>(mode));
        InspectionContext context;
        context.mode = mode;
        context.filePath = &path;
        context.displayName = &name;
        Captured captured;
        ImageBuffer image;
        EXPECT_EQ(loadAndReport(context, image).outcome, LoadOutcome::NotFound);
        EXPECT_EQ(captured.report, "");
        EXPECT_EQ(captured.errors, notFound(path));
    }
}

// A load holds exactly the file's bytes, and nothing of a file outside the
// limits it was given; the next load replaces the image.
TEST(LoadInProcess, TheImageHoldsExactlyTheFile) {
    TempDir dir;
    const Bytes tiff = emptyTiff(Order::MM);
    const std::string good = dir.write("good.tif", tiff);
    const std::string small = dir.write("small.tif", std::string("MM\0*\0\0\0", 7));
    ImageBuffer image;
    LoadFacts facts = loadFile(good, {8, 0xFFFFFFFFu}, image);
    EXPECT_EQ(facts.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(facts.opened);
    EXPECT_EQ(facts.length, tiff.size());
    ASSERT_EQ(image.size, tiff.size());
    EXPECT_EQ(toString(Bytes(image.data, image.data + image.size)), toString(tiff));

    facts = loadFile(small, {8, 0xFFFFFFFFu}, image);
    EXPECT_EQ(facts.outcome, LoadOutcome::SizeOver);
    EXPECT_TRUE(facts.opened);
    EXPECT_EQ(facts.length, 7u);
    facts = loadFile(good, {8, tiff.size() - 1}, image);
    EXPECT_EQ(facts.outcome, LoadOutcome::SizeOver);
    EXPECT_EQ(facts.length, tiff.size());
}

// ------------------------------------------------ the report stream fails

// The ways standard output can lose the report on this system.
struct LostStdout {
    const char* how;
    void (*set)(RunOptions& options);
};
#ifdef _WIN32
const LostStdout kLostStdouts[] = {
    {"no standard output handle", [](RunOptions& options) { options.stdoutPath = kNoStdout; }},
};
#else
const LostStdout kLostStdouts[] = {
    {"/dev/full", [](RunOptions& options) { options.stdoutPath = "/dev/full"; }},
    {"closed", [](RunOptions& options) {
         options.stdoutPath = "/dev/null";  // a placeholder, closed in the child
         options.childSetup = [] { close(1); };
     }},
};
#endif

// A report that standard output does not take fails the run, once it has
// written report bytes and only then, with one message after the file's own.
TEST(ReportStream, LostReportFailsTheRun) {
    TempDir dir;
    dir.write("a.tif", emptyTiff(Order::II));
    dir.write("short.tif", std::string("II*"));
    dir.write("bad.tif", tiffHeader(Order::II, 9));  // first IFD past the end: the head is written first
    dir.mkdir("sub");
    const std::string lost = writeFailure();
    struct Case {
        Args args;
        std::string err;
        int status;
    };
    const std::vector<Case> cases = {
        {{"a.tif"}, lost, 255},
        {{"/S", "a.tif"}, lost, 255},
        {{"/F", "a.tif"}, lost, 255},
        {{"bad.tif"}, formatError("bad.tif") + lost, 255},
        {{"short.tif"}, sizeOver("short.tif", 3) + lost, 255},
        // Nothing written to the report stream: nothing was lost.
        {{"/S", "short.tif"}, sizeOver("short.tif", 3), 255},
        {{"none*.tif"}, notFound("none*.tif"), 0},
        {{"sub"}, "", 0},
        {{"a.tif", "b.tif"}, usageText(), 253},
    };
    for (const LostStdout& way : kLostStdouts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.how) + ", " + describeArgs(c.args));
            RunOptions options;
            options.cwd = dir.path;
            way.set(options);
            RunResult result = runProcess(c.args, options);
            EXPECT_EQ(result.err, c.err);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.signal, 0);
        }
    }
}

// Both streams on one descriptor keep the order in which lines were produced.
TEST(ReportStream, CombinedCaptureKeepsTheOrder) {
    TempDir dir;
    std::string header8 = dir.write("h.tif", tiffHeader(Order::II, 8));
    std::string tiny = dir.write("t.tif", std::string("MM\0", 3));
    struct Case {
        Args args;
        std::string out;
        int status;
    };
    const std::vector<Case> cases = {
        {{"h.tif"}, fileLines(header8, 8) + kHeaderII8 + formatError("h.tif"), 255},
        {{"/S", "h.tif"}, heading() + formatError("h.tif"), 255},
        {{"t.tif"}, fileLines(tiny, 3) + sizeOver("t.tif", 3), 255},
        {{"x.tif"}, notFound("x.tif"), 0},
        {{"/Q", "x.tif"}, usageText(), 253},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describeArgs(c.args));
        expectRun(runToolCombined(c.args, dir.path), c.out, "", c.status);
    }
}

}  // namespace
