// Broken files, each built by a small function named after what is wrong with it,
// run through the real binary and checked byte for byte: standard output,
// standard error and the exit status. Every case runs in both byte orders.
//
// The expected texts are written here from the report's formats (printf is the
// oracle for the numeric fields), never taken from the tool's own tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/format.h"
#include "support/run_tool.h"

namespace {

const std::string kName = "case.tif";

// ---------------------------------------------------------------------------
// Expected report text


// File-name and size lines, then the header block: the head of every detailed report.
std::string reportHead(const std::string& path, size_t size, Order order, uint32_t firstIfd) {
    bool ii = order == Order::II;
    unsigned long long length = size;
    return cp932(format("ファイル名：[%s]\n", path.c_str()) +
                 format("  ファイルサイズ：%llx(%llu)byte\n", length, length) +
                 " TIFFファイル Header Information\n" +
                 format("  バイトオーダー：0x%04x(%s)\n", ii ? 0x4949 : 0x4d4d, ii ? "Little Endian" : "Big Endian") +
                 "  バージョン番号：0x002a(42)\n" +
                 format("  IFDポインタ   ：0x%04x(%u)\n", firstIfd, firstIfd));
}

// The IFD line and the entry column heading.
std::string ifdLines(unsigned index, unsigned count, uint32_t next) {
    return cp932(format(" IFD:%u  エントリカウント=%u IFDポインタ=0x%x(%u)\n", index, count, next, next)) +
           "  No.: Tag, Type        x Cnt\n";
}

std::string entryLine(unsigned index, int tag, unsigned type, const char* typeName, uint32_t count,
                      const char* tagName, const std::string& valueText, const std::string& suffix = "") {
    return format("  %02u : %d, %u(%9s)x%2u / %17s / ", index, tag, type, typeName, count, tagName) + valueText +
           cp932(suffix) + "\n";
}

// Entry 0 of most fixtures below: ImageWidth, one SHORT 800.
const std::string kWidthLine = entryLine(0, 256, 3, "SHORT", 1, "ImageWidth", "0320 (800)");

const std::string kFormatError = cp932("TIFFファイル形式異常 : [" + kName + "]\n");

const std::string kShortHeading = cp932(
    "ファイル名,IFD,ImageWidth,ImageLength,BitsPerSample,Compression,(圧縮法),PhotometricInterpretation,"
    "(イメージデータの種類),XResolution,(m/n),YResolution,(m/n),ResolutionUnit,(測定単位)\n");

// The summary row of an IFD that holds at most an ImageWidth among the eight tags.
std::string shortRow(unsigned index, uint32_t width) {
    return cp932(format("%s,%u,%u,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n",
                        index == 0 ? kName.c_str() : "", index, width));
}

// ---------------------------------------------------------------------------
// Fixtures: each writes one broken (or just barely sound) file.

ByteWriter header(Order order, uint32_t firstIfd) {
    return ByteWriter{order, tiffHeader(order, firstIfd)};
}

void widthEntry(ByteWriter& w) {
    w.u16(256).u16(3).u32(1).u16(800).u16(0);
}

// The IFD's entry count stops after its first byte.
Bytes countCut(Order o) {
    return header(o, 8).u8(0).data;
}

// One entry announced, eleven of its twelve bytes present.
Bytes entryTableCut(Order o) {
    ByteWriter w = header(o, 8);
    w.u16(1);
    widthEntry(w);
    w.data.pop_back();
    return w.data;
}

// Two entries announced, the second one byte short: the table fails before entry 0 is shown.
Bytes secondEntryCut(Order o) {
    ByteWriter w = header(o, 8);
    w.u16(2);
    widthEntry(w);
    widthEntry(w);
    w.data.pop_back();
    return w.data;
}

// 65535 entries announced, one present.
Bytes hugeEntryCount(Order o) {
    ByteWriter w = header(o, 8);
    w.u16(0xFFFF);
    widthEntry(w);
    w.u32(0);
    return w.data;
}

// The entry table ends exactly at the end of the file: no room for the next-IFD offset.
Bytes nextOffsetMissing(Order o) {
    ByteWriter w = header(o, 8);
    w.u16(1);
    widthEntry(w);
    return w.data;
}

// The next-IFD offset stops after three of its four bytes.
Bytes nextOffsetCut(Order o) {
    ByteWriter w = header(o, 8);
    w.u16(1);
    widthEntry(w);
    w.u32(0).data.pop_back();
    return w.data;
}

// Sound: the next-IFD offset ends exactly at the end of the file.
Bytes nextOffsetFits(Order o) {
    ByteWriter w = header(o, 8);
    w.u16(1);
    widthEntry(w);
    w.u32(0);
    return w.data;
}

// A 0-entry IFD whose next-IFD offset stops after three bytes.
Bytes emptyIfdCut(Order o) {
    return header(o, 8).u16(0).u16(0).u8(0).data;
}

// Sound: a 0-entry IFD that ends exactly at the end of the file.
Bytes emptyIfdFits(Order o) {
    return header(o, 8).u16(0).u32(0).data;
}

// A 16-byte file of zeros after the header whose first IFD offset is firstIfd.
Bytes firstIfdAt(Order o, uint32_t firstIfd) {
    return header(o, firstIfd).zeros(8).data;
}

// IFD 0 (ImageWidth only) is whole; its next-IFD offset is next, and tail follows it.
Bytes nextIfdAt(Order o, uint32_t next, const Bytes& tail = {}) {
    ByteWriter w = header(o, 8);
    w.u16(1);
    widthEntry(w);
    w.u32(next).raw(tail);
    return w.data;
}

// IFD 0 holds ImageWidth and then the raw entry given; tail follows the IFD (at offset 38).
Bytes secondEntry(Order o, uint16_t tag, uint16_t type, uint32_t count, uint32_t field, const Bytes& tail = {}) {
    ByteWriter w = header(o, 8);
    w.u16(2);
    widthEntry(w);
    w.u16(tag).u16(type).u32(count).u32(field);
    w.u32(0).raw(tail);
    return w.data;
}
constexpr uint32_t kAfterTwoEntries = 8 + 2 + 2 * 12 + 4;

// Two LONGs, 0x11111111 and 0x22222222, in the file's byte order.
Bytes twoLongs(Order o) {
    return ByteWriter{o, {}}.u32(0x11111111).u32(0x22222222).data;
}

// n chained IFDs, IFD k holding ImageWidth k (or nothing when empty), the last
// pointing back to IFD target instead of ending the chain.
Bytes chainLoopingTo(Order o, size_t n, size_t target, bool empty = false) {
    std::vector<Ifd> ifds(n);
    for (size_t k = 0; k < n; ++k) {
        if (!empty) ifds[k].entries.push_back(shortsEntry(o, 256, {static_cast<uint16_t>(k)}));
    }
    ifds.back().nextOffset = ifdOffset(o, ifds, target);
    return buildTiff(o, ifds);
}

// ---------------------------------------------------------------------------
// The table

struct Case {
    std::string name;
    Bytes file;
    std::vector<std::string> switches;
    std::string out;
    std::string err;
    int status;
};

using CaseTable = std::vector<Case> (*)(Order o, const std::string& path);

// Runs every case of the table in both byte orders, each as the file case.tif.
void runCases(CaseTable table) {
    for (Order order : {Order::II, Order::MM}) {
        TempDir dir;
        std::string path = dir.full(kName);
        for (const Case& c : table(order, path)) {
            SCOPED_TRACE((order == Order::II ? "II, " : "MM, ") + c.name);
            dir.write(kName, c.file);
            std::vector<std::string> args = c.switches;
            args.push_back(kName);
            RunResult result = runTool(args, dir.path);
            EXPECT_EQ(result.out, c.out);
            EXPECT_EQ(result.err, c.err);
            EXPECT_EQ(result.status, c.status);
        }
    }
}

// The head of the report of case.tif when it is size bytes long with its first IFD at firstIfd.
struct Head {
    const std::string& path;
    Order order;
    std::string operator()(size_t size, uint32_t firstIfd = 8) const {
        return reportHead(path, size, order, firstIfd);
    }
};

// Truncated IFDs: every field cut by one byte, next to the size at which it just fits.
std::vector<Case> truncatedIfdCases(Order o, const std::string& path) {
    Head head{path, o};
    const std::string fe = kFormatError;
    return {
        {"count cut", countCut(o), {}, head(9), fe, 255},
        {"entry table cut", entryTableCut(o), {}, head(21), fe, 255},
        {"second entry cut", secondEntryCut(o), {}, head(33), fe, 255},
        {"65535 entries announced", hugeEntryCount(o), {}, head(26), fe, 255},
        {"next offset missing", nextOffsetMissing(o), {}, head(22), fe, 255},
        {"next offset cut", nextOffsetCut(o), {}, head(25), fe, 255},
        {"next offset fits", nextOffsetFits(o), {}, head(26) + ifdLines(0, 1, 0) + kWidthLine, "", 0},
        {"empty IFD cut", emptyIfdCut(o), {}, head(13), fe, 255},
        {"empty IFD fits", emptyIfdFits(o), {}, head(14) + ifdLines(0, 0, 0), "", 0},
        {"short mode, next offset cut", nextOffsetCut(o), {"/S"}, kShortHeading, fe, 255},
    };
}

// IFD offsets at the end of the file and near 2^32, first and later IFDs.
std::vector<Case> ifdOffsetCases(Order o, const std::string& path) {
    Head head{path, o};
    const std::string fe = kFormatError;
    return {
        {"first IFD at size - 6", firstIfdAt(o, 10), {}, head(16, 10) + ifdLines(0, 0, 0), "", 0},
        {"first IFD at size - 5", firstIfdAt(o, 11), {}, head(16, 11), fe, 255},
        {"first IFD at size - 2", firstIfdAt(o, 14), {}, head(16, 14), fe, 255},
        {"first IFD at size - 1", firstIfdAt(o, 15), {}, head(16, 15), fe, 255},
        {"first IFD at size", firstIfdAt(o, 16), {}, head(16, 16), fe, 255},
        {"first IFD at 2^32 - 2", firstIfdAt(o, 0xFFFFFFFE), {}, head(16, 0xFFFFFFFE), fe, 255},
        {"first IFD at 2^32 - 1", firstIfdAt(o, 0xFFFFFFFF), {}, head(16, 0xFFFFFFFF), fe, 255},
        // Next-IFD offsets: IFD 0 is reported in full, then the next one fails or fits.
        {"next IFD at 2^32 - 2", nextIfdAt(o, 0xFFFFFFFE), {},
         head(26) + ifdLines(0, 1, 0xFFFFFFFE) + kWidthLine, fe, 255},
        {"next IFD at 2^32 - 1", nextIfdAt(o, 0xFFFFFFFF), {},
         head(26) + ifdLines(0, 1, 0xFFFFFFFF) + kWidthLine, fe, 255},
        {"next IFD at size", nextIfdAt(o, 26), {}, head(26) + ifdLines(0, 1, 26) + kWidthLine, fe, 255},
        {"next IFD at size - 6", nextIfdAt(o, 26, Bytes(6, 0)), {},
         head(32) + ifdLines(0, 1, 26) + kWidthLine + ifdLines(1, 0, 0), "", 0},
        {"next IFD at size - 5", nextIfdAt(o, 27, Bytes(6, 0)), {},
         head(32) + ifdLines(0, 1, 27) + kWidthLine, fe, 255},
        {"short mode, next IFD at 2^32 - 2", nextIfdAt(o, 0xFFFFFFFE), {"/S"}, kShortHeading + shortRow(0, 800), fe,
         255},
    };
}

// Value areas at the end of the file, and offsets and counts whose 32-bit sums would wrap.
std::vector<Case> valueAreaCases(Order o, const std::string& path) {
    Head head{path, o};
    const std::string fe = kFormatError;
    return {
        {"values end at the end", secondEntry(o, 273, 4, 2, kAfterTwoEntries, twoLongs(o)), {},
         head(46) + ifdLines(0, 2, 0) + kWidthLine +
             entryLine(1, 273, 4, "LONG", 2, "StripOffsets", "11111111 (286331153)"),
         "", 0},
        {"values one byte past the end", secondEntry(o, 273, 4, 2, kAfterTwoEntries + 1, twoLongs(o)), {},
         head(46) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"short mode, values one byte past the end", secondEntry(o, 273, 4, 2, kAfterTwoEntries + 1, twoLongs(o)),
         {"/S"}, kShortHeading, fe, 255},
        {"one LONG 0xffffffff sits in the entry", secondEntry(o, 273, 4, 1, 0xFFFFFFFF), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine +
             entryLine(1, 273, 4, "LONG", 1, "StripOffsets", "ffffffff (4294967295)"),
         "", 0},
        {"two LONGs at 0xffffffff", secondEntry(o, 273, 4, 2, 0xFFFFFFFF), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"three SHORTs at 0xfffffffa", secondEntry(o, 273, 3, 3, 0xFFFFFFFA), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"RATIONAL at 0xfffffff8", secondEntry(o, 282, 5, 1, 0xFFFFFFF8), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"BYTE count 2^32 - 1 at 1", secondEntry(o, 273, 1, 0xFFFFFFFF, 1), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"LONG count 2^30 + 1", secondEntry(o, 273, 4, 0x40000001, 8), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"SHORT count 2^31", secondEntry(o, 273, 3, 0x80000000, 0), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"DOUBLE count 2^29", secondEntry(o, 273, 12, 0x20000000, 0), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"SRATIONAL count 2^29 + 1", secondEntry(o, 273, 10, 0x20000001, 0), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
        {"full mode, LONG count 2^30 + 1", secondEntry(o, 273, 4, 0x40000001, 8), {"/F"},
         head(38) + ifdLines(0, 2, 0) + kWidthLine, fe, 255},
    };
}

// Unnamed field types take no room, whatever their count: no error, no value text.
std::vector<Case> unnamedTypeCases(Order o, const std::string& path) {
    Head head{path, o};
    return {
        {"type 13, count 2^32 - 1", secondEntry(o, 700, 13, 0xFFFFFFFF, 0xFFFFFFFF), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine + entryLine(1, 700, 13, "", 0xFFFFFFFF, "", ""), "", 0},
        {"type 0, count 2^32 - 1", secondEntry(o, 273, 0, 0xFFFFFFFF, 0xFFFFFFFF), {"/F"},
         head(38) + ifdLines(0, 2, 0) + kWidthLine + entryLine(1, 273, 0, "", 0xFFFFFFFF, "StripOffsets", ""), "",
         0},
        {"type 65535, count 2^32 - 1", secondEntry(o, 273, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF), {"/D"},
         head(38) + ifdLines(0, 2, 0) + kWidthLine + entryLine(1, 273, 65535, "", 0xFFFFFFFF, "StripOffsets", ""),
         "", 0},
        {"photometric of type 13, count 2^32 - 1", secondEntry(o, 262, 13, 0xFFFFFFFF, 0xFFFFFFFF), {},
         head(38) + ifdLines(0, 2, 0) + kWidthLine +
             entryLine(1, 262, 13, "", 0xFFFFFFFF, "Photometric.", "", " / 黒モードモノクロ"),
         "", 0},
        {"short mode, width of type 13 replaces the width", secondEntry(o, 256, 13, 0xFFFFFFFF, 0xFFFFFFFF), {"/S"},
         kShortHeading + shortRow(0, 0), "", 0},
    };
}

// Chains that loop: every IFD up to the loop is reported once, then the format error.
std::vector<Case> loopCases(Order o, const std::string& path) {
    Head head{path, o};
    const std::string fe = kFormatError;
    std::vector<Case> cases;
    struct Loop {
        std::string name;
        size_t length, target;
        bool empty;
    };
    std::vector<Loop> loops = {
        {"self-loop at the first IFD", 1, 0, false},
        {"loop back to the first IFD", 3, 0, false},
        {"loop into the middle", 4, 1, false},
        {"self-loop at the last IFD", 4, 3, false},
        {"loop after 120 IFDs back to the first", 120, 0, false},
        {"self-loop at the 101st IFD", 101, 100, false},
        {"loop after 150 IFDs to IFD 100", 150, 100, false},
        {"loop after 1000 IFDs to IFD 500", 1000, 500, false},
        {"0-entry IFD looping to itself", 1, 0, true},
        {"two 0-entry IFDs looping", 2, 0, true},
        {"200 0-entry IFDs, loop to IFD 150", 200, 150, true},
    };
    for (const Loop& loop : loops) {
        std::string rows = kShortHeading;
        for (size_t k = 0; k < loop.length; ++k) {
            rows += shortRow(static_cast<unsigned>(k), loop.empty ? 0 : static_cast<uint32_t>(k));
        }
        cases.push_back({"short mode, " + loop.name, chainLoopingTo(o, loop.length, loop.target, loop.empty),
                         {"/S"}, rows, fe, 255});
    }
    // The same loops in the detailed report: the IFD line shows the pointer back.
    cases.push_back({"self-loop at the first IFD", chainLoopingTo(o, 1, 0), {},
                     head(26) + ifdLines(0, 1, 8) + entryLine(0, 256, 3, "SHORT", 1, "ImageWidth", "0000 (0)"), fe,
                     255});
    cases.push_back({"0-entry IFD looping to itself", chainLoopingTo(o, 1, 0, true), {}, head(14) + ifdLines(0, 0, 8),
                     fe, 255});
    cases.push_back({"two 0-entry IFDs looping", chainLoopingTo(o, 2, 0, true), {},
                     head(20) + ifdLines(0, 0, 14) + ifdLines(1, 0, 8), fe, 255});
    return cases;
}

TEST(MalformedFiles, TruncatedIfds) {
    runCases(truncatedIfdCases);
}

TEST(MalformedFiles, IfdOffsetsAtTheEndAndNear4GiB) {
    runCases(ifdOffsetCases);
}

TEST(MalformedFiles, ValueAreasAtTheEndAndWrappingSums) {
    runCases(valueAreaCases);
}

TEST(MalformedFiles, UnnamedTypesWithHugeCounts) {
    runCases(unnamedTypeCases);
}

TEST(MalformedFiles, LoopingChains) {
    runCases(loopCases);
}

}  // namespace
