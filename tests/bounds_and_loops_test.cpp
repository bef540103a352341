// Bounds and loops, end to end: IFDs, entry tables, next-IFD offsets and value
// areas at the end of the file and near 2^32, counts and offsets whose 32-bit
// sums would wrap, and chains that loop. Each broken file is built by code, run
// through the real binary and checked byte for byte: standard output, standard
// error and the exit status. The expected texts come from support/expected_text.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/expected_text.h"
#include "support/format.h"
#include "support/run_tool.h"

namespace {

const Order II = Order::II;
const Order MM = Order::MM;

const std::string kName = "case.tif";
const std::string kFormatError = formatError(kName);

std::string orderName(Order order) {
    return order == II ? "II" : "MM";
}

// Entry 0 of most fixtures below: ImageWidth, one SHORT 800.
const std::string kWidthLine = entryLine(0, 256, 3, "SHORT", 1, "ImageWidth", "0320 (800)");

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
// The tables

struct Case {
    std::string name;
    Bytes file;
    std::vector<std::string> switches;
    std::string out;
    std::string err;
    int status;
};

// Runs each case on the file case.tif in dir.
void runTable(const TempDir& dir, const std::vector<Case>& cases, const std::string& label) {
    for (const Case& c : cases) {
        SCOPED_TRACE(label + c.name);
        dir.write(kName, c.file);
        std::vector<std::string> args = c.switches;
        args.push_back(kName);
        RunResult result = runTool(args, dir.path);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.status, c.status);
    }
}

using CaseTable = std::vector<Case> (*)(Order o, const std::string& path);

// Runs every case of the table in both byte orders.
void runCases(CaseTable table) {
    for (Order order : {II, MM}) {
        TempDir dir;
        runTable(dir, table(order, dir.full(kName)), orderName(order) + ", ");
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
        {"short mode, next offset cut", nextOffsetCut(o), {"/S"}, shortHeading(), fe, 255},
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
        {"short mode, next IFD at 2^32 - 2", nextIfdAt(o, 0xFFFFFFFE), {"/S"}, shortHeading() + shortRow(0, 800), fe,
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
         {"/S"}, shortHeading(), fe, 255},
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
         shortHeading() + shortRow(0, 0), "", 0},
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
        std::string rows = shortHeading();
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


TEST(BoundsAndLoops, TruncatedIfds) {
    runCases(truncatedIfdCases);
}

TEST(BoundsAndLoops, IfdOffsetsAtTheEndAndNear4GiB) {
    runCases(ifdOffsetCases);
}

TEST(BoundsAndLoops, ValueAreasAtTheEndAndWrappingSums) {
    runCases(valueAreaCases);
}

TEST(BoundsAndLoops, UnnamedTypesWithHugeCounts) {
    runCases(unnamedTypeCases);
}

TEST(BoundsAndLoops, LoopingChains) {
    runCases(loopCases);
}

// ---------------------------------------------------------------------------
// Files of one byte order whose report holds in several modes.

struct DetailCase {
    std::string name;
    Bytes file;
    std::vector<std::string> modes;  // "" runs without a switch
    std::string body;                // readable (UTF-8), after the header block
    bool formatError = false;        // then stderr holds the format error and the status is 255
};

// One case of the table per mode.
void runDetailCases(const std::vector<DetailCase>& cases) {
    TempDir dir;
    const std::string path = dir.full(kName);
    std::vector<Case> table;
    for (const DetailCase& c : cases) {
        Order order = c.file[0] == 'I' ? II : MM;
        std::string out = reportHead(path, c.file.size(), order, read32(c.file, 4)) + cp932(c.body);
        for (const std::string& mode : c.modes) {
            std::vector<std::string> switches;
            if (!mode.empty()) switches.push_back(mode);
            table.push_back({c.name + " [" + mode + "]", c.file, switches, out, c.formatError ? kFormatError : "",
                             c.formatError ? 255 : 0});
        }
    }
    runTable(dir, table, "");
}

Bytes oneIfd(Order order, std::vector<Entry> entries, std::optional<uint32_t> next = std::nullopt) {
    return buildTiff(order, {Ifd{std::move(entries), next}});
}

Bytes patched32(Bytes file, Order order, size_t at, uint32_t value) {
    ByteWriter writer{order, std::move(file)};
    writer.put32(at, value);
    return writer.data;
}

Bytes patched16(Bytes file, Order order, size_t at, uint16_t value) {
    ByteWriter writer{order, std::move(file)};
    writer.put16(at, value);
    return writer.data;
}

// Where the value-or-offset field of entry i of the IFD at ifd lies.
size_t valueField(uint32_t ifd, size_t i) {
    return ifd + 2 + 12 * i + 8;
}

TEST(BoundsAndLoops, ValueAreaBoundsInEveryMode) {
    std::vector<DetailCase> cases;
    for (Order o : {II, MM}) {
        std::string n = ", " + orderName(o);
        // IFD at 8 with 3 entries: values behind it from 50, "Hello" 50..54, the RATIONAL 55..62.
        Bytes atEnd = oneIfd(o, {shortsEntry(o, 256, {7}), bytesEntry(270, 2, {'H', 'e', 'l', 'l', 'o'}),
                                 rationalsEntry(o, 282, {{300, 1}})});
        ASSERT_EQ(atEnd.size(), 63u);
        std::string line0 = "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0007 (7)\n";
        std::string line1 = "  01 : 270, 2(    ASCII)x 5 /  ImageDescription / 48 (72)\n";
        std::string line2 = o == II ? "  02 : 282, 5( RATIONAL)x 1 /       XResolution / 00000001:0000012c (1:300)\n"
                                    : "  02 : 282, 5( RATIONAL)x 1 /       XResolution / 0000012c:00000001 (300:1)\n";
        cases.push_back({"values end at the last byte" + n, atEnd, {"", "/N"}, ifdLinesUtf8(0, 3, 0) + line0 + line1 + line2});
        cases.push_back({"8-byte value one byte past the end" + n, patched32(atEnd, o, valueField(8, 2), 56), {"", "/N"},
                         ifdLinesUtf8(0, 3, 0) + line0 + line1, true});
        cases.push_back({"ASCII value one byte past the end" + n, patched32(atEnd, o, valueField(8, 1), 59), {"", "/F"},
                         ifdLinesUtf8(0, 3, 0) + line0, true});
        cases.push_back({"ASCII value moved to end exactly" + n, patched32(atEnd, o, valueField(8, 1), 58), {""},
                         ifdLinesUtf8(0, 3, 0) + line0 +
                             (o == II ? "  01 : 270, 2(    ASCII)x 5 /  ImageDescription / 00 (0)\n"
                                      : "  01 : 270, 2(    ASCII)x 5 /  ImageDescription / 2c (44)\n") +
                             line2});
    }

    // Counts and offsets whose products or sums need more than 32 bits.
    const std::pair<const char*, Entry> huge[] = {
        {"LONG count 2^30+1", rawEntry(273, 4, 0x40000001, 8)},
        {"SHORT count 2^31+2", rawEntry(279, 3, 0x80000002, 8)},
        {"RATIONAL count 2^29+1", rawEntry(282, 5, 0x20000001, 8)},
        {"DOUBLE count 2^29", rawEntry(283, 12, 0x20000000, 8)},
        {"LONG count 2^32-1", rawEntry(273, 4, 0xffffffff, 8)},
        {"BYTE count 2^32-1 at 1", rawEntry(270, 1, 0xffffffff, 1)},
        {"8 bytes at 0xfffffffc", rawEntry(270, 2, 8, 0xfffffffc)},
        {"2 LONGs at 0xfffffff8", rawEntry(273, 4, 2, 0xfffffff8)},
        {"5 bytes at 0xffffffff", rawEntry(270, 7, 5, 0xffffffff)},
    };
    for (const auto& [name, bad] : huge) {
        for (Order o : {II, MM}) {
            cases.push_back({std::string(name) + ", " + orderName(o),
                             oneIfd(o, {shortsEntry(o, 256, {1}), bad, shortsEntry(o, 257, {2})}),
                             {"", "/F"},
                             ifdLinesUtf8(0, 3, 0) + "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0001 (1)\n",
                             true});
        }
    }
    runDetailCases(cases);
}

Bytes headerAnd(Order order, uint32_t firstIfd, const Bytes& rest) {
    Bytes file = tiffHeader(order, firstIfd);
    file.insert(file.end(), rest.begin(), rest.end());
    return file;
}

TEST(BoundsAndLoops, IfdBoundsAndChainsInEveryMode) {
    const std::string width1 = "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0001 (1)\n";
    std::vector<DetailCase> cases = {
        {"header only, first IFD at 8", tiffHeader(II, 8), {"", "/F"}, "", true},
        {"IFD at size-2, count 0", headerAnd(II, 10, {0, 0, 0, 0}), {""}, "", true},
        {"IFD at size-2, count 65535", headerAnd(II, 10, {0, 0, 0xff, 0xff}), {""}, "", true},
        {"IFD at size-1", headerAnd(II, 11, {0, 0, 0, 0}), {""}, "", true},
        {"IFD at 0xfffffffe", headerAnd(II, 0xfffffffe, {0, 0, 0, 0}), {""}, "", true},
        {"IFD at 0xffffffff", headerAnd(MM, 0xffffffff, {0, 0, 0, 0}), {""}, "", true},
        {"entry table ends at the end", headerAnd(II, 8, {1, 0, 0, 1, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0}), {""}, "", true},
        {"entry table one byte short", headerAnd(II, 8, {1, 0, 0, 1, 3, 0, 1, 0, 0, 0, 1, 0, 0}), {""}, "", true},
        {"next-IFD offset one byte short", headerAnd(II, 8, {0, 0, 0, 0, 0}), {""}, "", true},
        {"next-IFD offset ends at the end", headerAnd(MM, 8, {0, 0, 0, 0, 0, 0}), {"", "/F"}, ifdLinesUtf8(0, 0, 0)},
        {"next-IFD offset beyond the end", oneIfd(II, {shortsEntry(II, 256, {1})}, 0x1000), {""},
         ifdLinesUtf8(0, 1, 0x1000) + width1, true},
        {"next-IFD offset at the image size", oneIfd(MM, {shortsEntry(MM, 256, {1})}, 26), {""},
         ifdLinesUtf8(0, 1, 26) + width1, true},
        {"next-IFD offset 0xffffffff", oneIfd(II, {shortsEntry(II, 256, {1})}, 0xffffffff), {""},
         ifdLinesUtf8(0, 1, 0xffffffff) + width1,
         true},
        {"IFD at an odd offset", headerAnd(II, 9, {0xee, 1, 0, 0, 1, 3, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}),
         {""}, ifdLinesUtf8(0, 1, 0) + "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0005 (5)\n"},
        // IFD 1 lies before IFD 0: a chain that goes backwards is no loop.
        {"chain going backwards", headerAnd(II, 14, {0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 3, 0, 1, 0, 0, 0, 9, 0, 0, 0, 8, 0, 0, 0}),
         {""}, ifdLinesUtf8(0, 1, 8) + "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0009 (9)\n" + ifdLinesUtf8(1, 0, 0)},
        {"self-loop", oneIfd(II, {shortsEntry(II, 256, {1})}, 8), {"", "/F"},
         ifdLinesUtf8(0, 1, 8) + width1, true},
        {"loop with no entries", headerAnd(MM, 8, {0, 0, 0, 0, 0, 8}), {""}, ifdLinesUtf8(0, 0, 8), true},
    };

    // IFD 0 (1 entry) at 8, IFD 1 (none) at 26, IFD 2 (2 entries) at 32.
    auto three = [](Order o, std::optional<uint32_t> last) {
        return buildTiff(o, {Ifd{{shortsEntry(o, 256, {1})}, std::nullopt},
                             Ifd{{}, std::nullopt},
                             Ifd{{shortsEntry(o, 256, {2}), shortsEntry(o, 257, {3})}, last}});
    };
    for (Order o : {II, MM}) {
        std::string first = ifdLinesUtf8(0, 1, 26) + width1 + ifdLinesUtf8(1, 0, 32);
        std::string third =
            "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0002 (2)\n"
            "  01 : 257, 3(    SHORT)x 1 /       ImageLength / 0003 (3)\n";
        std::string n = ", " + orderName(o);
        cases.push_back({"three chained IFDs" + n, three(o, std::nullopt), {"", "/N", "/D", "/F"},
                         first + ifdLinesUtf8(2, 2, 0) + third});
        cases.push_back({"loop back to the first IFD" + n, three(o, 8), {"", "/F"},
                         first + ifdLinesUtf8(2, 2, 8) + third, true});
        cases.push_back({"loop back to the middle IFD" + n, three(o, 26), {""},
                         first + ifdLinesUtf8(2, 2, 26) + third, true});
        cases.push_back({"bad entry in the third IFD" + n,
                         buildTiff(o, {Ifd{{shortsEntry(o, 256, {1})}, std::nullopt}, Ifd{{}, std::nullopt},
                                       Ifd{{shortsEntry(o, 256, {2}), rawEntry(257, 4, 0x40000001, 8)}, std::nullopt}}),
                         {""},
                         first + ifdLinesUtf8(2, 2, 0) + "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0002 (2)\n",
                         true});
    }

    // A long chain is followed to its end; with its last pointer turned back, it
    // stops after the last new IFD.
    std::vector<Ifd> chain(300);
    std::string chainBody;
    for (unsigned k = 0; k < 300; ++k) chainBody += ifdLinesUtf8(k, 0, k + 1 < 300 ? 8 + 6 * (k + 1) : 0);
    cases.push_back({"300 chained IFDs", buildTiff(II, chain), {""}, chainBody});
    chain.back().nextOffset = 8 + 6 * 150;
    std::string loopBody = chainBody.substr(0, chainBody.rfind(" IFD:299")) + ifdLinesUtf8(299, 0, 8 + 6 * 150);
    cases.push_back({"300 chained IFDs, loop to IFD 150", buildTiff(MM, chain), {""}, loopBody, true});

    runDetailCases(cases);
}

// ---------------------------------------------------------------------------
// /S over the files of a directory: the rows before the failure, then the message.

struct ShortRun {
    std::string name;
    std::vector<std::pair<std::string, Bytes>> files;
    std::string rows;  // readable (UTF-8), after the heading
    std::string err;
};

TEST(BoundsAndLoops, ShortReportStopsAtTheFailingFile) {
    // Third IFD of a.tif claims 65535 entries; b.tif is never reached.
    std::vector<Ifd> threeIfds = {summaryIfd(II, 1, 1, 1, 0, 2), summaryIfd(II, 2, 2, 1, 0, 2), Ifd{{}, std::nullopt}};
    Bytes failingThird = patched16(buildTiff(II, threeIfds), II, ifdOffset(II, threeIfds, 2), 0xffff);
    Bytes good = buildTiff(II, {summaryIfd(II, 9, 9, 1, 0, 2)});
    std::vector<Ifd> loopIfds = {summaryIfd(MM, 1, 1, 1, 0, 2), summaryIfd(MM, 2, 2, 1, 0, 2)};
    loopIfds[1].nextOffset = 8;
    Ifd selfLoop = summaryIfd(II, 3, 4, 1, 0, 2);
    selfLoop.nextOffset = 8;

    const std::vector<ShortRun> runs = {
        {"third IFD fails its bound",
         {{"a.tif", failingThird}, {"b.tif", good}},
         "a.tif,0,1,1,1,1,非圧縮,0,黒モードモノクロ,1,200,3,100,2,inch\n"
         ",1,2,2,1,1,非圧縮,0,黒モードモノクロ,1,200,3,100,2,inch\n",
         formatError("a.tif")},
        {"loop back to the first IFD",
         {{"a.tif", buildTiff(MM, loopIfds)}, {"b.tif", good}},
         "a.tif,0,1,1,1,1,非圧縮,0,黒モードモノクロ,200,1,100,3,2,inch\n"
         ",1,2,2,1,1,非圧縮,0,黒モードモノクロ,200,1,100,3,2,inch\n",
         formatError("a.tif")},
        {"self-loop",
         {{"a.tif", buildTiff(II, {selfLoop})}},
         "a.tif,0,3,4,1,1,非圧縮,0,黒モードモノクロ,1,200,3,100,2,inch\n",
         formatError("a.tif")},
        {"bad entry in the first IFD",
         {{"a.tif", oneIfd(II, {shortsEntry(II, 256, {5}), rawEntry(273, 4, 0x40000001, 8)})}, {"b.tif", good}},
         "", formatError("a.tif")},
        {"header only", {{"a.tif", tiffHeader(MM, 8)}}, "", formatError("a.tif")},
        {"IFD at size-2", {{"a.tif", headerAnd(II, 10, {0, 0, 1, 0})}}, "", formatError("a.tif")},
    };
    for (const ShortRun& run : runs) {
        SCOPED_TRACE(run.name);
        TempDir dir;
        for (const auto& [name, bytes] : run.files) dir.write(name, bytes);
        RunResult result = runTool({"/S", "*.tif"}, dir.path);
        EXPECT_EQ(result.out, shortHeading() + cp932(run.rows));
        EXPECT_EQ(result.err, run.err);
        EXPECT_EQ(result.status, 255);
    }
}

}  // namespace
