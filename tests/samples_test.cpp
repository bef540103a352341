// The bundled samples: samples/ holds exactly what make_samples writes, and the
// real binary reports each sample byte for byte in /S and /D. The expected
// reports are spelled out from how tools/make_samples.cpp builds each file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/expected_text.h"
#include "support/format.h"
#include "support/run_check.h"
#include "support/run_tool.h"
#include "support/same_bytes.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The source tree is where the build was configured; a Windows test run may
// not see it (as under wine without the drive that maps it).
#ifdef _WIN32
#define NEED_SAMPLES()                                                                               \
    if (!fs::is_directory(PAGELENS_SAMPLES)) GTEST_SKIP() << "source tree not reachable from here"
#else
#define NEED_SAMPLES() ASSERT_TRUE(fs::is_directory(PAGELENS_SAMPLES)) << PAGELENS_SAMPLES
#endif

// The samples, in the order their names sort.
const std::vector<std::string> kSamples = {"every_field_type.tif", "fax_two_pages.tif", "gray_scan.tif",
                                           "rgb_scan.tif"};

TEST(Samples, AreWhatMakeSamplesWrites) {
    NEED_SAMPLES();
    TempDir dir;
    RunOptions options;
    options.program = PAGELENS_MAKE_SAMPLES;
    RunResult made = runProcess({dir.path}, options);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(namesIn(dir.path), namesIn(PAGELENS_SAMPLES));
    EXPECT_EQ(namesIn(PAGELENS_SAMPLES), kSamples);
    for (const std::string& name : namesIn(dir.path)) {
        SCOPED_TRACE(name);
        std::string fresh = readWhole((fs::path(dir.path) / name).string());
        std::string kept = readWhole((fs::path(PAGELENS_SAMPLES) / name).string());
        EXPECT_EQ(fresh.size(), kept.size());
        EXPECT_TRUE(sameBytes(fresh, kept)) << "samples/" << name << " differs from what make_samples writes now";
    }
}

// Listings as /D shows them, at most 16 values: one value a row for 2-, 4- and
// 8-byte units, 16 bytes a row for 1-byte units, "・" when values are left out.
std::string moreMark(size_t count) {
    return count > 16 ? cp932("            ・\n") : "";
}

std::string shortListing(const std::vector<unsigned>& values) {
    std::string text = "\n";
    for (size_t i = 0; i < values.size() && i < 16; ++i) {
        text += format("          %4u, %04x (%5u)\n", static_cast<unsigned>(i), values[i], values[i]);
    }
    return text + moreMark(values.size());
}

std::string longListing(const std::vector<unsigned>& values) {
    std::string text = "\n";
    for (size_t i = 0; i < values.size() && i < 16; ++i) {
        text += format("          %4u, %08x (%5u)\n", static_cast<unsigned>(i), values[i], values[i]);
    }
    return text + moreMark(values.size());
}

std::string byteListing(const std::string& bytes) {
    std::string text = format("\n          %4u:", 0u);
    for (size_t i = 0; i < bytes.size() && i < 16; ++i) text += format("%02x ", static_cast<uint8_t>(bytes[i]));
    return text + "\n" + moreMark(bytes.size());
}

// The /D report after the header block.
std::string faxBody() {
    auto page = [](unsigned index, uint32_t next, unsigned length) {
        return ifdLines(index, 13, next) +
               entryLine(0, 254, 4, "LONG", 1, "NewSubfileType", "00000002 (2)") +
               entryLine(1, 256, 3, "SHORT", 1, "ImageWidth", "06c0 (1728)") +
               entryLine(2, 257, 3, "SHORT", 1, "ImageLength", format("%04x (%u)", length, length)) +
               entryLine(3, 258, 3, "SHORT", 1, "BitsPerSample", "0001 (1)") +
               entryLine(4, 259, 3, "SHORT", 1, "Compression", "0004 (4)", " / CCITT Group 4 FAX") +
               entryLine(5, 262, 3, "SHORT", 1, "Photometric.", "0000 (0)", " / 黒モードモノクロ") +
               entryLine(6, 273, 4, "LONG", 1, "StripOffsets", "00000000 (0)") +
               entryLine(7, 277, 3, "SHORT", 1, "SamplesPerPixel", "0001 (1)") +
               entryLine(8, 278, 4, "LONG", 1, "RowsPerStrip", format("%08x (%u)", length, length)) +
               entryLine(9, 279, 4, "LONG", 1, "StripByteCounts", "00000000 (0)") +
               entryLine(10, 282, 5, "RATIONAL", 1, "XResolution", "000000c8:00000001 (200:1)") +
               entryLine(11, 283, 5, "RATIONAL", 1, "YResolution", "000000c8:00000001 (200:1)") +
               entryLine(12, 296, 3, "SHORT", 1, "ResolutionUnit", "0002 (2)", " / inch");
    };
    // IFD 0 at 8: 2 + 13 * 12 + 4 bytes, then its two RATIONALs; IFD 1 follows.
    return page(0, 8 + 162 + 16, 2200) + page(1, 0, 1100);
}

std::string rgbBody() {
    std::vector<unsigned> offsets, counts;
    for (unsigned i = 0; i < 20; ++i) {
        offsets.push_back(256 + 8192 * i);
        counts.push_back(8192);
    }
    return ifdLines(0, 15, 0) +
           entryLine(0, 256, 3, "SHORT", 1, "ImageWidth", "0280 (640)") +
           entryLine(1, 257, 3, "SHORT", 1, "ImageLength", "01e0 (480)") +
           entryLine(2, 258, 3, "SHORT", 3, "BitsPerSample", shortListing({8, 8, 8})) +
           entryLine(3, 259, 3, "SHORT", 1, "Compression", "0005 (5)", " / LZW圧縮") +
           entryLine(4, 262, 3, "SHORT", 1, "Photometric.", "0002 (2)", " / RGBダイレクトカラー") +
           entryLine(5, 273, 4, "LONG", 20, "StripOffsets", longListing(offsets)) +
           entryLine(6, 277, 3, "SHORT", 1, "SamplesPerPixel", "0003 (3)") +
           entryLine(7, 278, 4, "LONG", 1, "RowsPerStrip", "00000018 (24)") +
           entryLine(8, 279, 4, "LONG", 20, "StripByteCounts", longListing(counts)) +
           // RATIONALs as their numerator and denominator, read as one 64-bit number in "II".
           entryLine(9, 282, 5, "RATIONAL", 1, "XResolution", "00000001:00000048 (1:72)") +
           entryLine(10, 283, 5, "RATIONAL", 1, "YResolution", "00000001:00000048 (1:72)") +
           entryLine(11, 284, 3, "SHORT", 1, "PlanarConfig.", "0001 (1)") +
           entryLine(12, 296, 3, "SHORT", 1, "ResolutionUnit", "0002 (2)", " / inch") +
           entryLine(13, 305, 2, "ASCII", 24, "Software", byteListing(std::string("Pagelens sample builder", 24))) +
           entryLine(14, 317, 3, "SHORT", 1, "prediction scheme w/ LZW", "0002 (2)");
}

std::string grayScanBody() {
    // The IFD at 8 (2 + 12 * 12 + 4 bytes), its two RATIONALs, then the strip at 174.
    return ifdLines(0, 12, 0) +
           entryLine(0, 256, 3, "SHORT", 1, "ImageWidth", "0040 (64)") +
           entryLine(1, 257, 3, "SHORT", 1, "ImageLength", "0020 (32)") +
           entryLine(2, 258, 3, "SHORT", 1, "BitsPerSample", "0008 (8)") +
           entryLine(3, 259, 3, "SHORT", 1, "Compression", "0001 (1)", " / 非圧縮") +
           entryLine(4, 262, 3, "SHORT", 1, "Photometric.", "0001 (1)", " / 白モードモノクロ") +
           entryLine(5, 273, 4, "LONG", 1, "StripOffsets", "000000ae (174)") +
           entryLine(6, 277, 3, "SHORT", 1, "SamplesPerPixel", "0001 (1)") +
           entryLine(7, 278, 3, "SHORT", 1, "RowsPerStrip", "0020 (32)") +
           entryLine(8, 279, 4, "LONG", 1, "StripByteCounts", "00000800 (2048)") +
           entryLine(9, 282, 5, "RATIONAL", 1, "XResolution", "00000001:0000012c (1:300)") +
           entryLine(10, 283, 5, "RATIONAL", 1, "YResolution", "00000001:0000012c (1:300)") +
           entryLine(11, 296, 3, "SHORT", 1, "ResolutionUnit", "0002 (2)", " / inch");
}

std::string everyFieldTypeBody() {
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back(static_cast<char>(i * 13));
    return ifdLines(0, 13, 0) +
           entryLine(0, 33432, 2, "ASCII", 4, "Copyright", byteListing(std::string("(c)", 4))) +
           entryLine(1, 262, 1, "BYTE", 1, "Photometric.", "01 (1)", " / 白モードモノクロ") +
           entryLine(2, 700, 6, "SBYTE", 2, "", byteListing("\xff\x80")) +
           entryLine(3, 701, 7, "UNDEFINED", 20, "", byteListing(twenty)) +
           entryLine(4, 259, 3, "SHORT", 1, "Compression", "8005 (32773)", " / Packbits圧縮") +
           entryLine(5, 702, 8, "SSHORT", 2, "", shortListing({0xffff, 1})) +
           entryLine(6, 703, 9, "SLONG", 1, "", "fffffffe (4294967294)") +
           entryLine(7, 704, 11, "FLOAT", 1, "", "3f800000 (1065353216)") +
           entryLine(8, 282, 5, "RATIONAL", 2, "XResolution",
                     "\n             0, 0000012c:00000001 (  300:    1)\n"
                     "             1, 00000258:00000002 (  600:    2)\n") +
           entryLine(9, 705, 10, "SRATIONAL", 1, "", "00000001:00000003 (1:3)") +
           entryLine(10, 706, 12, "DOUBLE", 1, "", "3ff00000:00000000 (1072693248:0)") +
           entryLine(11, 296, 3, "SHORT", 1, "ResolutionUnit", "0003 (3)", " / cm") +
           entryLine(12, 707, 13, "", 5, "", "");
}

struct Sample {
    std::string name;
    Order order;
    std::string detail;  // /D after the header block
    std::string rows;    // /S after the heading, readable
};

std::vector<Sample> samples() {
    return {
        {"every_field_type.tif", Order::MM, everyFieldTypeBody(),
         "every_field_type.tif,0,0,0,1,32773,Packbits圧縮,1,白モードモノクロ,300,1,0,0,3,cm\n"},
        {"fax_two_pages.tif", Order::MM, faxBody(),
         "fax_two_pages.tif,0,1728,2200,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,200,1,2,inch\n"
         ",1,1728,1100,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,200,1,2,inch\n"},
        {"gray_scan.tif", Order::II, grayScanBody(),
         "gray_scan.tif,0,64,32,8,1,非圧縮,1,白モードモノクロ,1,300,1,300,2,inch\n"},
        {"rgb_scan.tif", Order::II, rgbBody(),
         "rgb_scan.tif,0,640,480,8,5,LZW圧縮,2,RGBダイレクトカラー,1,72,1,72,2,inch\n"},
    };
}

// Each sample on its own, copied from samples/ into a fresh directory so that
// the full path in the report is the one the system gives there.
TEST(Samples, EachInShortAndDetail) {
    NEED_SAMPLES();
    TempDir dir;
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.name);
        std::string bytes = readWhole((fs::path(PAGELENS_SAMPLES) / sample.name).string());
        ASSERT_FALSE(bytes.empty());
        std::string path = dir.write(sample.name, bytes);
        RunResult detail = runTool({"/D", sample.name}, dir.path);
        EXPECT_EQ(detail.out, reportHead(path, bytes.size(), sample.order, 8) + sample.detail);
        EXPECT_EQ(detail.err, "");
        EXPECT_EQ(detail.status, 0);
        RunResult brief = runTool({"/S", sample.name}, dir.path);
        EXPECT_EQ(brief.out, shortHeading() + cp932(sample.rows));
        EXPECT_EQ(brief.err, "");
        EXPECT_EQ(brief.status, 0);
    }
}

// All of them in one run, from samples/ itself: one heading, the files in the
// byte order of their names.
TEST(Samples, AllInOneShortRun) {
    POSIX_ONLY("the POSIX finder's byte order of names");
    std::string rows;
    for (const Sample& sample : samples()) rows += sample.rows;
    RunResult result = runTool({"/S", "*.tif"}, PAGELENS_SAMPLES);
    EXPECT_EQ(result.out, shortHeading() + cp932(rows));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// The demo shows pagelens-check on the samples; gray_scan.tif is the one that
// is complete, and must pass, so that the demo shows a sound file too.
TEST(Samples, GrayScanPassesTheCheck) {
    NEED_SAMPLES();
    RunResult run = runCheckTool({"--strict", "gray_scan.tif"}, PAGELENS_SAMPLES);
    EXPECT_EQ(run.out, "gray_scan.tif: verdict=ok errors=0 warnings=0 infos=0\n"
                       "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

}  // namespace
