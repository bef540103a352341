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
#include "support/report_cases.h"

namespace {

const Order II = Order::II;
const Order MM = Order::MM;

std::string orderName(Order order) {
    return order == II ? "II" : "MM";
}

// Entry 0 of most fixtures below: ImageWidth, one SHORT 800.
const std::string kWidthLine = entryLine(0, 256, 3, "SHORT", 1, "ImageWidth", "0320 (800)");

// The summary row of an IFD that holds at most an ImageWidth among the eight tags.
std::string shortRow(unsigned index, uint32_t width) {
    return format("%s,%u,%u,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n", index == 0 ? "case.tif" : "", index,
                  width);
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
// The tables: each case in both byte orders, in the modes it names.

using CaseTable = std::vector<ReportCase> (*)(Order o);

void runBothOrders(CaseTable table) {
    std::vector<ReportCase> cases;
    for (Order order : {II, MM}) {
        for (ReportCase c : table(order)) {
            c.name = orderName(order) + ", " + c.name;
            cases.push_back(std::move(c));
        }
    }
    runReportCases(cases);
}

const std::string kWidth1 = "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0001 (1)\n";

std::vector<ReportCase> truncatedIfdCases(Order o) {
    return {
        {"header only", tiffHeader(o, 8), {"", "/F"}, "", true},
        {"count cut", countCut(o), {""}, "", true},
        {"entry table cut", entryTableCut(o), {"", "/F"}, "", true},
        {"second entry cut", secondEntryCut(o), {""}, "", true},
        {"65535 entries announced", hugeEntryCount(o), {""}, "", true},
        {"65535 entries announced at size - 4", header(o, 10).u16(0xFFFF).u16(0).data, {""}, "", true},
        {"next offset missing", nextOffsetMissing(o), {""}, "", true},
        {"next offset cut", nextOffsetCut(o), {"", "/S"}, "", true},
        {"next offset fits", nextOffsetFits(o), {"", "/F"}, ifdLinesUtf8(0, 1, 0) + kWidthLine},
        {"empty IFD cut", emptyIfdCut(o), {""}, "", true},
        {"empty IFD fits", emptyIfdFits(o), {"", "/F"}, ifdLinesUtf8(0, 0, 0)},
    };
}

// IFD offsets at the end of the file and near 2^32, first and later IFDs.
std::vector<ReportCase> ifdOffsetCases(Order o) {
    ByteWriter odd = header(o, 9);
    odd.u8(0xEE).u16(1);
    widthEntry(odd);
    odd.u32(0);
    // IFD 1 lies before IFD 0: a chain that goes backwards is no loop.
    ByteWriter backwards = header(o, 14);
    backwards.u16(0).u32(0).u16(1);
    widthEntry(backwards);
    backwards.u32(8);
    return {
        {"first IFD at size - 6", firstIfdAt(o, 10), {""}, ifdLinesUtf8(0, 0, 0)},
        {"first IFD at size - 5", firstIfdAt(o, 11), {""}, "", true},
        {"first IFD at size - 2", firstIfdAt(o, 14), {""}, "", true},
        {"first IFD at size - 1", firstIfdAt(o, 15), {""}, "", true},
        {"first IFD at size", firstIfdAt(o, 16), {""}, "", true},
        {"first IFD at 2^32 - 2", firstIfdAt(o, 0xFFFFFFFE), {""}, "", true},
        {"first IFD at 2^32 - 1", firstIfdAt(o, 0xFFFFFFFF), {"", "/S"}, "", true},
        {"first IFD at an odd offset", odd.data, {""}, ifdLinesUtf8(0, 1, 0) + kWidthLine},
        // Next-IFD offsets: IFD 0 is reported in full, then the next one fails or fits.
        {"next IFD at 2^32 - 2", nextIfdAt(o, 0xFFFFFFFE), {""}, ifdLinesUtf8(0, 1, 0xFFFFFFFE) + kWidthLine, true},
        {"next IFD at 2^32 - 1", nextIfdAt(o, 0xFFFFFFFF), {"", "/F"}, ifdLinesUtf8(0, 1, 0xFFFFFFFF) + kWidthLine,
         true},
        {"next IFD at size", nextIfdAt(o, 26), {""}, ifdLinesUtf8(0, 1, 26) + kWidthLine, true},
        {"next IFD at size - 6", nextIfdAt(o, 26, Bytes(6, 0)), {""},
         ifdLinesUtf8(0, 1, 26) + kWidthLine + ifdLinesUtf8(1, 0, 0)},
        {"next IFD at size - 5", nextIfdAt(o, 27, Bytes(6, 0)), {""}, ifdLinesUtf8(0, 1, 27) + kWidthLine, true},
        {"short mode, next IFD at 2^32 - 2", nextIfdAt(o, 0xFFFFFFFE), {"/S"}, shortRow(0, 800), true},
        {"next IFD before the first", backwards.data, {""},
         ifdLinesUtf8(0, 1, 8) + kWidthLine + ifdLinesUtf8(1, 0, 0)},
    };
}

// Where the value-or-offset field of entry i of the IFD at ifd lies.
size_t valueField(uint32_t ifd, size_t i) {
    return ifd + 2 + 12 * i + 8;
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

// Value areas at the end of the file, and offsets and counts whose 32-bit sums would wrap.
std::vector<ReportCase> valueAreaCases(Order o) {
    const std::string head2 = ifdLinesUtf8(0, 2, 0) + kWidthLine;
    std::vector<ReportCase> cases = {
        {"values end at the end", secondEntry(o, 273, 4, 2, kAfterTwoEntries, twoLongs(o)), {""},
         head2 + "  01 : 273, 4(     LONG)x 2 /      StripOffsets / 11111111 (286331153)\n"},
        {"values one byte past the end", secondEntry(o, 273, 4, 2, kAfterTwoEntries + 1, twoLongs(o)), {""}, head2,
         true},
        {"short mode, values one byte past the end", secondEntry(o, 273, 4, 2, kAfterTwoEntries + 1, twoLongs(o)),
         {"/S"}, "", true},
        {"one LONG 0xffffffff sits in the entry", secondEntry(o, 273, 4, 1, 0xFFFFFFFF), {""},
         head2 + "  01 : 273, 4(     LONG)x 1 /      StripOffsets / ffffffff (4294967295)\n"},
        {"two LONGs at 0xffffffff", secondEntry(o, 273, 4, 2, 0xFFFFFFFF), {""}, head2, true},
        {"three SHORTs at 0xfffffffa", secondEntry(o, 273, 3, 3, 0xFFFFFFFA), {""}, head2, true},
        {"RATIONAL at 0xfffffff8", secondEntry(o, 282, 5, 1, 0xFFFFFFF8), {""}, head2, true},
        {"8 ASCII bytes at 0xfffffffc", secondEntry(o, 270, 2, 8, 0xFFFFFFFC), {""}, head2, true},
        {"5 UNDEFINED bytes at 0xffffffff", secondEntry(o, 270, 7, 5, 0xFFFFFFFF), {""}, head2, true},
        {"BYTE count 2^32 - 1 at 1", secondEntry(o, 273, 1, 0xFFFFFFFF, 1), {"", "/F"}, head2, true},
        {"LONG count 2^30 + 1", secondEntry(o, 273, 4, 0x40000001, 8), {"", "/F"}, head2, true},
        {"LONG count 2^32 - 1", secondEntry(o, 273, 4, 0xFFFFFFFF, 8), {""}, head2, true},
        {"SHORT count 2^31", secondEntry(o, 273, 3, 0x80000000, 0), {""}, head2, true},
        {"SHORT count 2^31 + 2", secondEntry(o, 279, 3, 0x80000002, 8), {""}, head2, true},
        {"RATIONAL count 2^29 + 1", secondEntry(o, 282, 5, 0x20000001, 8), {""}, head2, true},
        {"DOUBLE count 2^29", secondEntry(o, 273, 12, 0x20000000, 0), {""}, head2, true},
        {"SRATIONAL count 2^29 + 1", secondEntry(o, 273, 10, 0x20000001, 0), {""}, head2, true},
        {"an entry after a failing one is not reported", oneIfd(o, {shortsEntry(o, 256, {1}),
                                                                   rawEntry(273, 4, 0x40000001, 8),
                                                                   shortsEntry(o, 257, {2})}),
         {"", "/F"}, ifdLinesUtf8(0, 3, 0) + kWidth1, true},
    };

    // IFD at 8 with 3 entries: values behind it from 50, "Hello" 50..54, the RATIONAL 55..62.
    Bytes atEnd = oneIfd(o, {shortsEntry(o, 256, {7}), bytesEntry(270, 2, {'H', 'e', 'l', 'l', 'o'}),
                             rationalsEntry(o, 282, {{300, 1}})});
    std::string line0 = ifdLinesUtf8(0, 3, 0) + "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0007 (7)\n";
    std::string line1 = "  01 : 270, 2(    ASCII)x 5 /  ImageDescription / 48 (72)\n";
    std::string line2 = o == II ? "  02 : 282, 5( RATIONAL)x 1 /       XResolution / 00000001:0000012c (1:300)\n"
                                : "  02 : 282, 5( RATIONAL)x 1 /       XResolution / 0000012c:00000001 (300:1)\n";
    cases.push_back({"values end at the last byte", atEnd, {"", "/N"}, line0 + line1 + line2});
    cases.push_back({"8-byte value one byte past the end", patched32(atEnd, o, valueField(8, 2), 56), {"", "/N"},
                     line0 + line1, true});
    cases.push_back({"ASCII value one byte past the end", patched32(atEnd, o, valueField(8, 1), 59), {"", "/F"},
                     line0, true});
    cases.push_back({"ASCII value moved to end exactly", patched32(atEnd, o, valueField(8, 1), 58), {""},
                     line0 +
                         (o == II ? "  01 : 270, 2(    ASCII)x 5 /  ImageDescription / 00 (0)\n"
                                  : "  01 : 270, 2(    ASCII)x 5 /  ImageDescription / 2c (44)\n") +
                         line2});
    return cases;
}

// Unnamed field types take no room, whatever their count: no error, no value text.
std::vector<ReportCase> unnamedTypeCases(Order o) {
    const std::string head2 = ifdLinesUtf8(0, 2, 0) + kWidthLine;
    return {
        {"type 13, count 2^32 - 1", secondEntry(o, 700, 13, 0xFFFFFFFF, 0xFFFFFFFF), {""},
         head2 + "  01 : 700, 13(         )x4294967295 /                   / \n"},
        {"type 0, count 2^32 - 1", secondEntry(o, 273, 0, 0xFFFFFFFF, 0xFFFFFFFF), {"/F"},
         head2 + "  01 : 273, 0(         )x4294967295 /      StripOffsets / \n"},
        {"type 65535, count 2^32 - 1", secondEntry(o, 273, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF), {"/D"},
         head2 + "  01 : 273, 65535(         )x4294967295 /      StripOffsets / \n"},
        {"photometric of type 13, count 2^32 - 1", secondEntry(o, 262, 13, 0xFFFFFFFF, 0xFFFFFFFF), {""},
         head2 + "  01 : 262, 13(         )x4294967295 /      Photometric. /  / 黒モードモノクロ\n"},
        {"short mode, width of type 13 replaces the width", secondEntry(o, 256, 13, 0xFFFFFFFF, 0xFFFFFFFF), {"/S"},
         shortRow(0, 0)},
    };
}

// Chains that loop: every IFD up to the loop is reported once, then the format error.
std::vector<ReportCase> loopCases(Order o) {
    std::vector<ReportCase> cases;
    struct Loop {
        std::string name;
        size_t length, target;
        bool empty;
    };
    const Loop loops[] = {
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
        std::string rows;
        for (size_t k = 0; k < loop.length; ++k) {
            rows += shortRow(static_cast<unsigned>(k), loop.empty ? 0 : static_cast<uint32_t>(k));
        }
        cases.push_back({"short mode, " + loop.name, chainLoopingTo(o, loop.length, loop.target, loop.empty), {"/S"},
                         rows, true});
    }
    // The same loops in the detailed report: the IFD line shows the pointer back.
    cases.push_back({"self-loop at the first IFD", chainLoopingTo(o, 1, 0), {"", "/F"},
                     ifdLinesUtf8(0, 1, 8) + "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0000 (0)\n", true});
    cases.push_back({"0-entry IFD looping to itself", chainLoopingTo(o, 1, 0, true), {""}, ifdLinesUtf8(0, 0, 8),
                     true});
    cases.push_back({"two 0-entry IFDs looping", chainLoopingTo(o, 2, 0, true), {""},
                     ifdLinesUtf8(0, 0, 14) + ifdLinesUtf8(1, 0, 8), true});

    // IFD 0 (1 entry) at 8, IFD 1 (none) at 26, IFD 2 (2 entries) at 32.
    auto three = [o](std::optional<uint32_t> last, Entry secondOfThird) {
        return buildTiff(o, {Ifd{{shortsEntry(o, 256, {1})}, std::nullopt}, Ifd{{}, std::nullopt},
                             Ifd{{shortsEntry(o, 256, {2}), std::move(secondOfThird)}, last}});
    };
    const Entry length3 = shortsEntry(o, 257, {3});
    const std::string first = ifdLinesUtf8(0, 1, 26) + kWidth1 + ifdLinesUtf8(1, 0, 32);
    const std::string width2 = "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0002 (2)\n";
    const std::string third = width2 + "  01 : 257, 3(    SHORT)x 1 /       ImageLength / 0003 (3)\n";
    cases.push_back({"three chained IFDs", three(std::nullopt, length3), {"", "/N", "/D", "/F"},
                     first + ifdLinesUtf8(2, 2, 0) + third});
    cases.push_back({"loop back to the first of three", three(8, length3), {"", "/F"},
                     first + ifdLinesUtf8(2, 2, 8) + third, true});
    cases.push_back({"loop back to the middle of three", three(26, length3), {""},
                     first + ifdLinesUtf8(2, 2, 26) + third, true});
    cases.push_back({"bad entry in the third IFD", three(std::nullopt, rawEntry(257, 4, 0x40000001, 8)), {""},
                     first + ifdLinesUtf8(2, 2, 0) + width2, true});

    // A long chain is followed to its end; with its last pointer turned back, it
    // stops after the last new IFD.
    std::vector<Ifd> chain(300);
    std::string chainBody;
    for (unsigned k = 0; k < 300; ++k) chainBody += ifdLinesUtf8(k, 0, k + 1 < 300 ? 8 + 6 * (k + 1) : 0);
    cases.push_back({"300 chained IFDs", buildTiff(o, chain), {""}, chainBody});
    chain.back().nextOffset = 8 + 6 * 150;
    std::string loopBody = chainBody.substr(0, chainBody.rfind(" IFD:299")) + ifdLinesUtf8(299, 0, 8 + 6 * 150);
    cases.push_back({"300 chained IFDs, loop to IFD 150", buildTiff(o, chain), {""}, loopBody, true});
    return cases;
}

TEST(BoundsAndLoops, TruncatedIfds) {
    runBothOrders(truncatedIfdCases);
}

TEST(BoundsAndLoops, IfdOffsetsAtTheEndAndNear4GiB) {
    runBothOrders(ifdOffsetCases);
}

TEST(BoundsAndLoops, ValueAreasAtTheEndAndWrappingSums) {
    runBothOrders(valueAreaCases);
}

TEST(BoundsAndLoops, UnnamedTypesWithHugeCounts) {
    runBothOrders(unnamedTypeCases);
}

TEST(BoundsAndLoops, LoopingChains) {
    runBothOrders(loopCases);
}

// ---------------------------------------------------------------------------
// /S over the files of a directory: the rows before the failure, then the message.

TEST(BoundsAndLoops, ShortReportStopsAtTheFailingFile) {
    // Third IFD of a.tif claims 65535 entries; b.tif is never reached.
    std::vector<Ifd> threeIfds = {summaryIfd(II, 1, 1, 1, 0, 2), summaryIfd(II, 2, 2, 1, 0, 2), Ifd{{}, std::nullopt}};
    Bytes failingThird = patched16(buildTiff(II, threeIfds), II, ifdOffset(II, threeIfds, 2), 0xffff);
    Bytes good = buildTiff(II, {summaryIfd(II, 9, 9, 1, 0, 2)});
    std::vector<Ifd> loopIfds = {summaryIfd(MM, 1, 1, 1, 0, 2), summaryIfd(MM, 2, 2, 1, 0, 2)};
    loopIfds[1].nextOffset = 8;
    Ifd selfLoop = summaryIfd(II, 3, 4, 1, 0, 2);
    selfLoop.nextOffset = 8;

    runShortCases({
        {"third IFD fails its bound",
         {{"a.tif", failingThird}, {"b.tif", good}},
         "a.tif,0,1,1,1,1,非圧縮,0,黒モードモノクロ,1,200,3,100,2,inch\n"
         ",1,2,2,1,1,非圧縮,0,黒モードモノクロ,1,200,3,100,2,inch\n",
         formatError("a.tif"), 255},
        {"loop back to the first IFD",
         {{"a.tif", buildTiff(MM, loopIfds)}, {"b.tif", good}},
         "a.tif,0,1,1,1,1,非圧縮,0,黒モードモノクロ,200,1,100,3,2,inch\n"
         ",1,2,2,1,1,非圧縮,0,黒モードモノクロ,200,1,100,3,2,inch\n",
         formatError("a.tif"), 255},
        {"self-loop",
         {{"a.tif", buildTiff(II, {selfLoop})}},
         "a.tif,0,3,4,1,1,非圧縮,0,黒モードモノクロ,1,200,3,100,2,inch\n",
         formatError("a.tif"), 255},
        {"bad entry in the first IFD",
         {{"a.tif", oneIfd(II, {shortsEntry(II, 256, {5}), rawEntry(273, 4, 0x40000001, 8)})}, {"b.tif", good}},
         "", formatError("a.tif"), 255},
        {"header only", {{"a.tif", tiffHeader(MM, 8)}}, "", formatError("a.tif"), 255},
        {"IFD at size-2", {{"a.tif", header(II, 10).u16(1).u16(0).data}}, "", formatError("a.tif"), 255},
    });
}

}  // namespace
