// The detailed report (no switch, /N, /D, /F) and the /S summary of the real
// binary, byte for byte: IFD lines, entry lines, value text, meaning suffixes,
// and summary rows over several files. Bounds and loops are in
// bounds_and_loops_test.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/expected_text.h"
#include "support/format.h"
#include "support/report_cases.h"
#include "support/run_tool.h"
#include "support/same_bytes.h"

namespace {

// II and MM are the two byte orders of a TIFF file, low byte first and high byte first. Nearly
// every case runs in both, because the order changes the bytes of the file and also how RATIONAL
// values read in the report.
const Order II = Order::II;
const Order MM = Order::MM;

// The head of the report of a file with a valid header.
std::string reportHead(const std::string& fullPath, const Bytes& file) {
    // Calls the four-argument overload from the support headers, so this is no recursion. The file
    // must hold the full 8-byte header: byte 0 gives the order, and any letter but 'I' counts as
    // MM, while bytes 4 to 7 hold the offset of the first IFD.
    return reportHead(fullPath, file.size(), file[0] == 'I' ? II : MM, read32(file, 4));
}

RunResult runOn(const TempDir& dir, const std::string& mode, const std::string& input) {
    // An empty mode means no switch at all. It must not reach the command line, where it would be
    // an extra empty argument in front of the file name.
    if (mode.empty()) return runTool({input}, dir.path);
    return runTool({mode, input}, dir.path);
}

// Feeds case names and failure traces only; the expected report text never depends on it.
std::string orderName(Order order) {
    return order == II ? "II" : "MM";
}

// ---------------------------------------------------------------------------
// Detailed report of one file: everything after the header block.

// One entry of every field type, the three coded tags, unnamed tags and types, a
// tag name longer than its column.
std::vector<Entry> entryZoo(Order o) {
    // The position in this list is the entry index in the report, so zooBody must change in step
    // with it. Tags are deliberately out of ascending order, and the report has to keep the file's
    // order. A trailing 6 to 11 in the helper calls overrides the field type, while the value
    // bytes stay those of the unsigned type of the same size.
    return {
        shortsEntry(o, 256, {800}),
        longsEntry(o, 257, {600}),
        shortsEntry(o, 259, {4}),
        shortsEntry(o, 262, {0}),
        shortsEntry(o, 296, {2}),
        shortsEntry(o, 258, {8, 8, 8}),
        bytesEntry(33432, 2, {'a', 'b', 0}),
        rawEntry(700, 13, 1, 0),
        rationalsEntry(o, 282, {{200, 1}}),
        quadsEntry(o, 33433, 12, {0x3ff0000000000000ull}),  // DOUBLE 1.0
        shortsEntry(o, 317, {1}),
        shortsEntry(o, 255, {0xffff}, 8),       // SSHORT -1
        longsEntry(o, 260, {0xfffffffe}, 9),    // SLONG -2
        bytesEntry(263, 6, {0xff}),             // SBYTE -1
        bytesEntry(266, 1, {0xff, 0x00}),
        longsEntry(o, 281, {0x3f800000}, 11),   // FLOAT 1.0
        rationalsEntry(o, 283, {{0xffffffff, 2}}, 10),
        bytesEntry(254, 7, {0x80}),
    };
}

// Expected lines for entryZoo when only first values are shown. Signed, FLOAT and DOUBLE values
// appear as raw unsigned bits: SSHORT -1 is ffff (65535) and FLOAT 1.0 is 3f800000. A name longer
// than its 17 columns is written whole and pushes the rest of the line to the right.
std::string zooBody(Order o) {
    // Only the RATIONAL and SRATIONAL lines depend on the order. The eight bytes are read as one
    // 64-bit number and printed high half first: 200/1 in II is c8 00 00 00 01 00 00 00, which
    // gives 00000001:000000c8. The DOUBLE is stored as one 64-bit number, so it reads alike in
    // both orders.
    bool mm = o == MM;
    // The 18 is the entry count and must equal the size of entryZoo.
    return ifdLinesUtf8(0, 18, 0) +
           "  00 : 256, 3(    SHORT)x 1 /        ImageWidth / 0320 (800)\n"
           "  01 : 257, 4(     LONG)x 1 /       ImageLength / 00000258 (600)\n"
           "  02 : 259, 3(    SHORT)x 1 /       Compression / 0004 (4) / CCITT Group 4 FAX\n"
           "  03 : 262, 3(    SHORT)x 1 /      Photometric. / 0000 (0) / 黒モードモノクロ\n"
           "  04 : 296, 3(    SHORT)x 1 /    ResolutionUnit / 0002 (2) / inch\n"
           "  05 : 258, 3(    SHORT)x 3 /     BitsPerSample / 0008 (8)\n"
           "  06 : 33432, 2(    ASCII)x 3 /         Copyright / 61 (97)\n"
           "  07 : 700, 13(         )x 1 /                   / \n" +
           (mm ? "  08 : 282, 5( RATIONAL)x 1 /       XResolution / 000000c8:00000001 (200:1)\n"
               : "  08 : 282, 5( RATIONAL)x 1 /       XResolution / 00000001:000000c8 (1:200)\n") +
           "  09 : 33433, 12(   DOUBLE)x 1 /                   / 3ff00000:00000000 (1072693248:0)\n"
           "  10 : 317, 3(    SHORT)x 1 / prediction scheme w/ LZW / 0001 (1)\n"
           "  11 : 255, 8(   SSHORT)x 1 /                   / ffff (65535)\n"
           "  12 : 260, 9(    SLONG)x 1 /                   / fffffffe (4294967294)\n"
           "  13 : 263, 6(    SBYTE)x 1 /      Thresholding / ff (255)\n"
           "  14 : 266, 1(     BYTE)x 2 /         FillOrder / ff (255)\n"
           "  15 : 281, 11(    FLOAT)x 1 /    MaxSampleValue / 3f800000 (1065353216)\n" +
           (mm ? "  16 : 283, 10(SRATIONAL)x 1 /       YResolution / ffffffff:00000002 (4294967295:2)\n"
               : "  16 : 283, 10(SRATIONAL)x 1 /       YResolution / 00000002:ffffffff (2:4294967295)\n") +
           "  17 : 254, 7(UNDEFINED)x 1 /    NewSubfileType / 80 (128)\n";
}

// Covers what a single entry line can look like. No switch and /N must give the same text, so both
// modes share one expected body.
TEST(DetailedReport, EntryLines) {
    std::vector<ReportCase> cases;
    for (Order o : {II, MM}) {
        cases.push_back({"every field type, coded and unnamed tags, " + orderName(o), oneIfd(o, entryZoo(o)),
                         {"", "/N"}, zooBody(o)});

        // No entry here has a listing, so all four modes share one body. Count 0 leaves value and
        // suffix empty, even for tag 262 where code 0 has a name. An unnamed type with a count
        // above 0 prints no value but is looked up as code 0, whatever its field holds, so 262
        // still gets a suffix. LONG 65537 is 0x10001; cut to 16 bits it would wrongly match code
        // 1.
        cases.push_back({"count 0 and unnamed types, " + orderName(o),
                         oneIfd(o,
                                {
                                    rawEntry(259, 3, 0, 0),
                                    rawEntry(262, 3, 0, 0),
                                    rawEntry(296, 3, 0, 0),
                                    rawEntry(262, 13, 1, 5),
                                    rawEntry(262, 0, 70000, 0xffffffff),
                                    rawEntry(259, 0, 0, 0),
                                    rawEntry(255, 1, 0, 0xffffffff),
                                    bytesEntry(260, 1, {0x7f}),
                                    rawEntry(65535, 65535, 0xffffffff, 0xffffffff),
                                    shortsEntry(o, 296, {9}),
                                    shortsEntry(o, 259, {32946}),
                                    shortsEntry(o, 259, {32773}),
                                    longsEntry(o, 259, {65537}),
                                    rawEntry(33433, 14, 3, 0x01020304),
                                }),
                         {"", "/N", "/D", "/F"},
                         ifdLinesUtf8(0, 14, 0) +
                             "  00 : 259, 3(    SHORT)x 0 /       Compression /  / \n"
                             "  01 : 262, 3(    SHORT)x 0 /      Photometric. /  / \n"
                             "  02 : 296, 3(    SHORT)x 0 /    ResolutionUnit /  / \n"
                             "  03 : 262, 13(         )x 1 /      Photometric. /  / 黒モードモノクロ\n"
                             "  04 : 262, 0(         )x70000 /      Photometric. /  / 黒モードモノクロ\n"
                             "  05 : 259, 0(         )x 0 /       Compression /  / \n"
                             "  06 : 255, 1(     BYTE)x 0 /                   / \n"
                             "  07 : 260, 1(     BYTE)x 1 /                   / 7f (127)\n"
                             "  08 : 65535, 65535(         )x4294967295 /                   / \n"
                             "  09 : 296, 3(    SHORT)x 1 /    ResolutionUnit / 0009 (9) / \n"
                             "  10 : 259, 3(    SHORT)x 1 /       Compression / 80b2 (32946) / \n"
                             "  11 : 259, 3(    SHORT)x 1 /       Compression / 8005 (32773) / Packbits圧縮\n"
                             "  12 : 259, 4(     LONG)x 1 /       Compression / 00010001 (65537) / \n"
                             "  13 : 33433, 14(         )x 3 /                   / \n"});
    }

    // Entry indexes: two digits at least, all digits from 100 on.
    std::vector<Entry> many;
    // 101 entries is the smallest number that reaches a three-digit index, since counting starts
    // at 00.
    std::string manyBody = ifdLinesUtf8(0, 101, 0);
    for (unsigned i = 0; i < 101; ++i) {
        // Each entry carries its own index as its value, so a line that is lost, repeated or out
        // of order shows up in the comparison. The highest value, 100, still fits a byte.
        many.push_back(bytesEntry(255, 1, {static_cast<uint8_t>(i)}));
        // %02u sets a minimum width: 9 becomes 09, while 100 keeps all three digits.
        manyBody += format("  %02u : 255, 1(     BYTE)x 1 /                   / %02x (%u)\n", i, i, i);
    }
    // The body is built by a format string, so these two checks pin its result to literal text: a
    // padded 09 and a full 100. The leading line break ties each match to the start of a line. A
    // failure ends the test before any case has run.
    ASSERT_NE(manyBody.find("\n  09 : 255,"), std::string::npos);
    ASSERT_NE(manyBody.find("\n  100 : 255,"), std::string::npos);
    cases.push_back({"entry indexes 00 to 100", oneIfd(II, many), {""}, manyBody});

    runReportCases(cases);
}

// Covers entries with more than one value: where the suffix goes, where a listing is cut, and how
// rows are numbered and aligned.
TEST(DetailedReport, ListingsAndTheirSuffixes) {
    std::vector<ReportCase> cases;
    for (Order o : {II, MM}) {
        // Appended to each case name so that a failure tells which byte order it came from.
        std::string n = ", " + orderName(o);
        // A coded tag with several values: the suffix follows the listing.
        std::vector<Entry> coded = {shortsEntry(o, 262, {2, 0}), shortsEntry(o, 259, {1, 4}),
                                    shortsEntry(o, 296, std::vector<uint16_t>(17, 3))};
        // The rows for the first 16 of the 17 values of tag 296. The 17th is not listed in /D and
        // is replaced by the dot line.
        std::string sixteenThrees;
        for (unsigned i = 0; i < 16; ++i) sixteenThrees += format("          %4u, 0003 (    3)\n", i);
        // The suffix names the first value, not the last: {2, 0} gives the name of 2. Since a
        // listing ends with a line break, the suffix starts a line of its own, and it comes after
        // the dot line when the listing is cut, as for tag 296.
        cases.push_back({"suffix after a listing" + n, oneIfd(o, coded), {"/D"},
                         ifdLinesUtf8(0, 3, 0) +
                             "  00 : 262, 3(    SHORT)x 2 /      Photometric. / \n"
                             "             0, 0002 (    2)\n"
                             "             1, 0000 (    0)\n"
                             " / RGBダイレクトカラー\n"
                             "  01 : 259, 3(    SHORT)x 2 /       Compression / \n"
                             "             0, 0001 (    1)\n"
                             "             1, 0004 (    4)\n"
                             " / 非圧縮\n"
                             "  02 : 296, 3(    SHORT)x17 /    ResolutionUnit / \n" +
                             sixteenThrees + "            ・\n / cm\n"});
        // The same entries without a listing: the first value and the suffix stay on the entry
        // line, and no dot line tells that 16 more values of tag 296 exist.
        cases.push_back({"suffix of a first value" + n, oneIfd(o, coded), {"", "/N"},
                         ifdLinesUtf8(0, 3, 0) +
                             "  00 : 262, 3(    SHORT)x 2 /      Photometric. / 0002 (2) / RGBダイレクトカラー\n"
                             "  01 : 259, 3(    SHORT)x 2 /       Compression / 0001 (1) / 非圧縮\n"
                             "  02 : 296, 3(    SHORT)x17 /    ResolutionUnit / 0003 (3) / cm\n"});

        // Values of exactly 4 bytes sit in the entry; 5 and more lie behind the field.
        cases.push_back({"inline 4 bytes, offset from 5" + n,
                         oneIfd(o,
                                {
                                    rawEntry(255, 1, 4, 0xffffffff),
                                    shortsEntry(o, 256, {1, 0xffff}),
                                    longsEntry(o, 257, {0xffffffff}),
                                    bytesEntry(270, 2, {'H', 'e', 'l', 'l', 'o'}),
                                    shortsEntry(o, 258, {8, 8, 8}),
                                }),
                         {"/D", "/F"},
                         ifdLinesUtf8(0, 5, 0) +
                             "  00 : 255, 1(     BYTE)x 4 /                   / \n"
                             "             0:ff ff ff ff \n"
                             "\n"
                             "  01 : 256, 3(    SHORT)x 2 /        ImageWidth / \n"
                             "             0, 0001 (    1)\n"
                             "             1, ffff (65535)\n"
                             "\n"
                             "  02 : 257, 4(     LONG)x 1 /       ImageLength / ffffffff (4294967295)\n"
                             "  03 : 270, 2(    ASCII)x 5 /  ImageDescription / \n"
                             "             0:48 65 6c 6c 6f \n"
                             "\n"
                             "  04 : 258, 3(    SHORT)x 3 /     BitsPerSample / \n"
                             "             0, 0008 (    8)\n"
                             "             1, 0008 (    8)\n"
                             "             2, 0008 (    8)\n"
                             "\n"});

        // Value text, worked examples.
        std::vector<uint32_t> longs;
        // The step of 8192 takes the values through several widths: 256 for k = 0, five digits
        // from 33024 at k = 4, more than 16 bits from 65792 at k = 8, and six digits from 106752
        // at k = 13. Six digits outgrow the five-column padding, and the row just gets longer.
        for (uint32_t k = 0; k < 20; ++k) longs.push_back(256 + 8192 * k);
        // Rows 0 to 15 are common to /D and /F, so both cases below build on this text.
        std::string sixteenLongs =
            "  00 : 273, 4(     LONG)x20 /      StripOffsets / \n"
            "             0, 00000100 (  256)\n"
            "             1, 00002100 ( 8448)\n"
            "             2, 00004100 (16640)\n"
            "             3, 00006100 (24832)\n"
            "             4, 00008100 (33024)\n"
            "             5, 0000a100 (41216)\n"
            "             6, 0000c100 (49408)\n"
            "             7, 0000e100 (57600)\n"
            "             8, 00010100 (65792)\n"
            "             9, 00012100 (73984)\n"
            "            10, 00014100 (82176)\n"
            "            11, 00016100 (90368)\n"
            "            12, 00018100 (98560)\n"
            "            13, 0001a100 (106752)\n"
            "            14, 0001c100 (114944)\n"
            "            15, 0001e100 (123136)\n";
        // 20 values exceed the 16 that /D lists. The first line break after the dot ends the dot
        // line, the second ends the entry, whose tag has no suffix.
        cases.push_back({"LONG x20 in /D" + n, oneIfd(o, {longsEntry(o, 273, longs)}), {"/D"},
                         ifdLinesUtf8(0, 1, 0) + sixteenLongs + "            ・\n\n"});
        // /F has no limit: the remaining four rows follow and there is no dot line.
        cases.push_back({"LONG x20 in /F" + n, oneIfd(o, {longsEntry(o, 273, longs)}), {"/F"},
                         ifdLinesUtf8(0, 1, 0) + sixteenLongs +
                             "            16, 00020100 (131328)\n"
                             "            17, 00022100 (139520)\n"
                             "            18, 00024100 (147712)\n"
                             "            19, 00026100 (155904)\n"
                             "\n"});
        // A lone value is not padded: (256) here against (  256) in the listings.
        cases.push_back({"LONG x20 as first value" + n, oneIfd(o, {longsEntry(o, 273, longs)}), {"", "/N"},
                         ifdLinesUtf8(0, 1, 0) + "  00 : 273, 4(     LONG)x20 /      StripOffsets / 00000100 (256)\n"});

        Bytes twenty = {0x00, 0x01, 0x7f, 0x80, 0xff};
        // Adds 15 bytes to the five above, which makes 20. The first row then ends at 1a and four
        // bytes are left for the second.
        for (uint8_t b = 0x10; b <= 0x1e; ++b) twenty.push_back(b);
        cases.push_back({"BYTE x20 in /F" + n, oneIfd(o, {bytesEntry(33432, 1, twenty)}), {"/F"},
                         ifdLinesUtf8(0, 1, 0) +
                             "  00 : 33432, 1(     BYTE)x20 /         Copyright / \n"
                             "             0:00 01 7f 80 ff 10 11 12 13 14 15 16 17 18 19 1a \n"
                             "             1:1b 1c 1d 1e \n"
                             "\n"});

        // Two values stay below the limit of /D, so /D and /F agree. 300 is 0x12c, and II shows
        // the halves swapped for the same reason as in zooBody.
        cases.push_back({"two RATIONALs 300/1 in /D" + n, oneIfd(o, {rationalsEntry(o, 282, {{300, 1}, {300, 1}})}),
                         {"/D", "/F"},
                         ifdLinesUtf8(0, 1, 0) + "  00 : 282, 5( RATIONAL)x 2 /       XResolution / \n" +
                             (o == II ? "             0, 00000001:0000012c (    1:  300)\n"
                                        "             1, 00000001:0000012c (    1:  300)\n"
                                      : "             0, 0000012c:00000001 (  300:    1)\n"
                                        "             1, 0000012c:00000001 (  300:    1)\n") +
                             "\n"});
    }

    // Sixteen bytes to a row, rows numbered; a row head only when a byte follows.
    Bytes bytes33;
    // 33 bytes fill two rows of 16 and leave one byte, 0x20, for a third.
    for (uint8_t b = 0; b < 33; ++b) bytes33.push_back(b);
    // The three lengths sit on the edges: exactly one row, one byte more, and two rows plus one
    // byte.
    std::vector<Entry> rows = {bytesEntry(255, 7, Bytes(bytes33.begin(), bytes33.begin() + 16)),
                               bytesEntry(255, 7, Bytes(bytes33.begin(), bytes33.begin() + 17)),
                               bytesEntry(255, 1, bytes33)};
    // Every byte is followed by a space, the last one of a row too, so the blank before the line
    // break is part of the expected text.
    const std::string row0 = "             0:00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f \n";
    const std::string row1 = "             1:10 11 12 13 14 15 16 17 18 19 1a 1b 1c 1d 1e 1f \n";
    // Exactly 16 bytes must not open an empty row 1. The line break after a row ends that row, and
    // the next one ends the entry.
    cases.push_back({"byte rows in /F", oneIfd(II, rows), {"/F"},
                     ifdLinesUtf8(0, 3, 0) +                                                  //
                         "  00 : 255, 7(UNDEFINED)x16 /                   / \n" + row0 + "\n" +  //
                         "  01 : 255, 7(UNDEFINED)x17 /                   / \n" + row0 +         //
                         "             1:10 \n\n"                                                //
                         "  02 : 255, 1(     BYTE)x33 /                   / \n" + row0 + row1 +  //
                         "             2:20 \n\n"});
    // The limit of 16 values is exactly one byte row here. 16 bytes therefore get no dot line,
    // while 17 and 33 bytes are cut to the same text.
    cases.push_back({"byte rows in /D", oneIfd(II, rows), {"/D"},
                     ifdLinesUtf8(0, 3, 0) +                                                  //
                         "  00 : 255, 7(UNDEFINED)x16 /                   / \n" + row0 + "\n" +  //
                         "  01 : 255, 7(UNDEFINED)x17 /                   / \n" + row0 +         //
                         "            ・\n\n"                                                    //
                         "  02 : 255, 1(     BYTE)x33 /                   / \n" + row0 +         //
                         "            ・\n\n"});

    runReportCases(cases);
}

// Every unit size at counts 1, 2, 16 and 17 in every listing depth, both byte
// orders. The expectation is built with the printf formats of the listing.
std::string expectedValueText(unsigned unit, const std::vector<uint64_t>& values, uint32_t dumpLimit) {
    // The list must not be empty, because values[0] is read below. Count 0 entries are spelled out
    // by hand in EntryLines instead.
    size_t count = values.size();
    // A limit of 0 means no limit. With a limit of 16, 17 values give 16 and 16 values stay 16, so
    // shown is below count only when something is really cut off.
    size_t shown = (dumpLimit != 0 && dumpLimit < count) ? dumpLimit : count;
    // An 8-byte value is printed as two 32-bit halves, high half first. The casts drop the upper
    // bits, so low needs no mask.
    auto high = [](uint64_t v) { return static_cast<unsigned>(v >> 32); };
    auto low = [](uint64_t v) { return static_cast<unsigned>(v); };
    // One value to show goes on the entry line without padding. This branch returns before the dot
    // line is added, so 17 values under a limit of 1 give the first value and no sign of the
    // others.
    if (shown <= 1) {
        unsigned v = static_cast<unsigned>(values[0]);
        switch (unit) {
            case 1: return format("%02x (%u)", v, v);
            case 2: return format("%04x (%u)", v, v);
            case 4: return format("%08x (%u)", v, v);
            // Unit 8 lands here. It must not use v, which holds only the low 32 bits.
            default:
                return format("%08x:%08x (%u:%u)", high(values[0]), low(values[0]), high(values[0]),
                              low(values[0]));
        }
    }
    std::string text;
    if (unit == 1) {
        for (size_t j = 0; j < shown; ++j) {
            // The break comes before a row head, not after a row. At j = 0 it ends the entry line,
            // at j = 16 it ends row 0, and after exactly 16 bytes no second head appears.
            if (j % 16 == 0) text += format("\n          %4u:", static_cast<unsigned>(j / 16));
            text += format("%02x ", static_cast<unsigned>(values[j]));
        }
        // Closes the last row, which has no following head to do it.
        text += "\n";
    } else {
        // Ends the entry line. Unlike byte rows, each row below brings its own line break at its
        // end.
        text = "\n";
        for (size_t i = 0; i < shown; ++i) {
            unsigned index = static_cast<unsigned>(i);
            unsigned v = static_cast<unsigned>(values[i]);
            // The decimal column is at least five wide: 8 prints as (    8) and 65535 fills it.
            // Larger LONG values simply widen the row.
            if (unit == 2) text += format("          %4u, %04x (%5u)\n", index, v, v);
            if (unit == 4) text += format("          %4u, %08x (%5u)\n", index, v, v);
            if (unit == 8) {
                text += format("          %4u, %08x:%08x (%5u:%5u)\n", index, high(values[i]), low(values[i]),
                               high(values[i]), low(values[i]));
            }
        }
    }
    // Reached only for listings, whose text already ends with a line break, so the dot stands on
    // its own line.
    if (shown < count) text += "            ・\n";
    return text;
}

// Checks the 32 combinations of four unit sizes, two byte orders and four modes against
// expectedValueText. Each file holds four entries, one for each count.
TEST(DetailedReport, EveryUnitSizeCountAndDepth) {
    struct Unit {
        unsigned size;
        uint16_t type;
        const char* typeName;
        // Largest value of the unit. It serves both as the boundary value with all bits set and as
        // the mask that cuts the spread values to size.
        uint64_t max;
    };
    const Unit units[] = {{1, 1, "BYTE", 0xff}, {2, 3, "SHORT", 0xffff}, {4, 4, "LONG", 0xffffffff},
                          {8, 12, "DOUBLE", 0xffffffffffffffffull}};
    // One value never gets a listing, two is the shortest listing, 16 just fits the limit of /D,
    // and 17 is the first count to be cut.
    const uint32_t counts[] = {1, 2, 16, 17};
    // None of these tags has coded meanings, so the expected lines need no suffix. The arrays
    // counts, tags and tagNames are read with the same index; the empty name stands for 33433,
    // which the report prints without one.
    const uint16_t tags[] = {254, 291, 320, 33433};
    const char* const tagNames[] = {"NewSubfileType", "GrayResponseCurve", "ColorMap", ""};
    // Pairs each switch with the limit to hand to expectedValueText: 1 for first value only, 16
    // for /D, 0 for everything.
    const std::pair<const char*, uint32_t> modes[] = {{"", 1}, {"/N", 1}, {"/D", 16}, {"/F", 0}};

    for (const Unit& unit : units) {
        // Boundary values first (all bits set, then 0, or the other way round), then a spread.
        std::vector<std::vector<uint64_t>> values;
        for (size_t e = 0; e < 4; ++e) {
            std::vector<uint64_t> v;
            for (uint32_t i = 0; i < counts[e]; ++i) {
                // The product wraps modulo 2^64, which is well defined for unsigned numbers, and
                // the mask cuts it to the unit. The values are the same on every run.
                uint64_t spread = (uint64_t{i} * 0x9e3779b97f4a7c15ull + e) & unit.max;
                // Puts the index in the high half and a different number in the low one, so
                // swapped halves are noticed. For i = 2 and e = 2 the halves are 2 and 200008.
                if (unit.size == 8) spread = (uint64_t{i} << 32) | (i * 100003u + e);
                // Entries 0 and 2 begin with all bits set and then 0, entries 1 and 3 the other
                // way round. First-value modes thus meet both extremes.
                v.push_back(i == 0 ? (e % 2 ? 0 : unit.max) : i == 1 ? (e % 2 ? unit.max : 0) : spread);
            }
            values.push_back(v);
        }
        for (Order o : {II, MM}) {
            std::vector<Entry> entries;
            for (size_t e = 0; e < 4; ++e) {
                // A fresh writer for each entry keeps the bytes of one entry out of the next. For
                // 8-byte units it stays empty, because quadsEntry writes the values itself.
                ByteWriter w{o, {}};
                for (uint64_t v : values[e]) {
                    if (unit.size == 1) w.u8(static_cast<uint8_t>(v));
                    if (unit.size == 2) w.u16(static_cast<uint16_t>(v));
                    if (unit.size == 4) w.u32(static_cast<uint32_t>(v));
                }
                entries.push_back(unit.size == 8 ? quadsEntry(o, tags[e], unit.type, values[e])
                                                 : Entry{tags[e], unit.type, counts[e], w.data, std::nullopt});
            }
            TempDir dir;
            Bytes file = oneIfd(o, entries);
            std::string path = dir.write("t.tif", file);
            // The same file is read in all four modes; only the expected value text changes with
            // the limit.
            for (auto [mode, limit] : modes) {
                SCOPED_TRACE(format("unit %u, %s, mode [%s]", unit.size, orderName(o).c_str(), mode));
                std::string body = ifdLinesUtf8(0, 4, 0);
                for (unsigned e = 0; e < 4; ++e) {
                    // The expected line does not involve the byte order: numbers written in order
                    // o must read back the same from II and MM files. Counts are padded to two
                    // columns, giving x 1 but x16.
                    body += format("  %02u : %d, %u(%9s)x%2u / %17s / %s\n", e, tags[e], unit.type, unit.typeName,
                                   counts[e], tagNames[e], expectedValueText(unit.size, values[e], limit).c_str());
                }
                RunResult result = runOn(dir, mode, "t.tif");
                // The body is composed in UTF-8 and converted to code page 932 before the
                // comparison, which matters for the dot line. The head is joined on unconverted.
                EXPECT_EQ(result.out, reportHead(path, file) + cp932(body));
                EXPECT_EQ(result.err, "");
                EXPECT_EQ(result.status, 0);
            }
        }
    }
}

// Listings that fill several blocks of the report stream, with a suffix and
// further entries after them. LargeFile.FullListingIsWrittenInPieces takes one
// listing to hundreds of megabytes.
TEST(DetailedReport, ListingsOfSeveralBlocks) {
    // The expectation takes 64-bit values, while the entry builders want the real element width.
    // So each list is made wide here and copied to its narrow type below.
    std::vector<uint64_t> longs, bytes;
    // The product wraps modulo 2^32, so every value fits a LONG: i = 2 gives 1013904226. With
    // 12000 values, the row index also outgrows its four columns from 10000 on.
    for (uint32_t i = 0; i < 12000; ++i) longs.push_back(i * 2654435761u);
    // 70001 is 4375 full rows of 16 plus one byte, so /F must end with row 4375 holding a single
    // byte.
    for (uint32_t i = 0; i < 70001; ++i) bytes.push_back((i * 7) & 0xff);
    std::vector<uint32_t> longs32(longs.begin(), longs.end());
    Bytes bytes8(bytes.begin(), bytes.end());
    // Code 5 in tag 259 has a name, so a suffix must follow right after 7000 rows.
    std::vector<uint64_t> codes(7000, 5);
    std::vector<uint16_t> codes16(codes.begin(), codes.end());
    for (Order o : {II, MM}) {
        // The short last entry shows that the report goes on correctly once the long listings are
        // done.
        Bytes file = oneIfd(o, {longsEntry(o, 273, longs32), shortsEntry(o, 259, codes16), bytesEntry(33432, 7, bytes8),
                                shortsEntry(o, 256, {1})});
        TempDir dir;
        std::string path = dir.write("t.tif", file);
        for (auto [mode, limit] : {std::pair<const char*, uint32_t>{"/F", 0}, {"/D", 16}}) {
            SCOPED_TRACE(orderName(o) + " " + mode);
            std::string body = ifdLinesUtf8(0, 4, 0) + "  00 : 273, 4(     LONG)x12000 /      StripOffsets / " +
                               expectedValueText(4, longs, limit) + "\n" +
                               "  01 : 259, 3(    SHORT)x7000 /       Compression / " +
                               expectedValueText(2, codes, limit) + " / LZW圧縮\n" +
                               "  02 : 33432, 7(UNDEFINED)x70001 /         Copyright / " +
                               expectedValueText(1, bytes, limit) + "\n" +
                               "  03 : 256, 3(    SHORT)x 1 /        ImageWidth / 0001 (1)\n";
            RunResult result = runOn(dir, mode, "t.tif");
            std::string expected = reportHead(path, file) + cp932(body);
            // EXPECT_EQ would print both texts on a mismatch, and in /F they run to hundreds of
            // kilobytes.
            EXPECT_TRUE(sameBytes(result.out, expected));
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.status, 0);
        }
    }
}

// ---------------------------------------------------------------------------
// /S over the files of a directory.

TEST(ShortReport, Rows) {
    // Each case gives a name, the files, and the expected rows. The error cases add the error
    // text, the exit status and, in one, a flag that no heading is expected.
    std::vector<ShortCase> cases;

    // The second IFD of a.tif has no tags 258, 262 and 296, and its row shows the defaults 1, 0
    // and 2. Three BitsPerSample values collapse to the first, 8. Resolutions keep the order of
    // the halves seen in the detailed report: 200/1 is 200,1 in MM, and 72/1 is 1,72 in II.
    cases.push_back({"two files, three IFDs",
                     {{"a.tif", buildTiff(MM, {Ifd{{shortsEntry(MM, 256, {1728}), shortsEntry(MM, 257, {2200}),
                                                    shortsEntry(MM, 258, {1}), shortsEntry(MM, 259, {4}),
                                                    shortsEntry(MM, 262, {0}), rationalsEntry(MM, 282, {{200, 1}}),
                                                    rationalsEntry(MM, 283, {{200, 1}}), shortsEntry(MM, 296, {2})}},
                                               Ifd{{shortsEntry(MM, 256, {1728}), shortsEntry(MM, 257, {1100}),
                                                    shortsEntry(MM, 259, {4}), rationalsEntry(MM, 282, {{200, 1}}),
                                                    rationalsEntry(MM, 283, {{200, 1}})}}})},
                      {"b.tif", buildTiff(II, {Ifd{{shortsEntry(II, 256, {640}), shortsEntry(II, 257, {480}),
                                                    shortsEntry(II, 258, {8, 8, 8}), shortsEntry(II, 259, {1}),
                                                    shortsEntry(II, 262, {2}), rationalsEntry(II, 282, {{72, 1}}),
                                                    rationalsEntry(II, 283, {{72, 1}}), shortsEntry(II, 296, {2})}}})}},
                     "a.tif,0,1728,2200,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,200,1,2,inch\n"
                     ",1,1728,1100,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,200,1,2,inch\n"
                     "b.tif,0,640,480,8,1,非圧縮,2,RGBダイレクトカラー,1,72,1,72,2,inch\n"});

    // Only the first row of a file carries its name, and the IFD number starts again at 0 for each
    // file. The last file puts 0 and 65535 into width and length to show both ends of a SHORT.
    cases.push_back({"three files, later IFDs start with a comma",
                     {{"a.tif", buildTiff(II, {summaryIfd(II, 1, 2, 1, 0, 2)})},
                      {"b.tif", buildTiff(MM, {summaryIfd(MM, 10, 20, 4, 0, 2), summaryIfd(MM, 11, 21, 3, 1, 3),
                                               summaryIfd(MM, 12, 22, 2, 2, 1)})},
                      {"c.tif", buildTiff(II, {summaryIfd(II, 65535, 0, 5, 3, 1), summaryIfd(II, 0, 65535, 32773, 4, 3)})}},
                     "a.tif,0,1,2,1,1,非圧縮,0,黒モードモノクロ,1,200,3,100,2,inch\n"
                     "b.tif,0,10,20,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,100,3,2,inch\n"
                     ",1,11,21,1,3,CCITT Group 3 FAX,1,白モードモノクロ,200,1,100,3,3,cm\n"
                     ",2,12,22,1,2,CCITT RLE,2,RGBダイレクトカラー,200,1,100,3,1,None\n"
                     "c.tif,0,65535,0,1,5,LZW圧縮,3,カラーマップ,1,200,3,100,1,None\n"
                     ",1,0,65535,1,32773,Packbits圧縮,4,論理マスク,1,200,3,100,3,cm\n"});

    // A loadable file with one IFD, used below around the broken ones. Its row has 9,9 as width
    // and length.
    Bytes good = buildTiff(II, {summaryIfd(II, 9, 9, 1, 0, 2)});

    // A code without a name leaves its name column empty but keeps the comma, so the columns stay
    // in place. Compression 0 stored in the file stays 0 and unnamed; it does not fall back to the
    // default 1.
    cases.push_back({"codes with and without names",
                     {{"a.tif", buildTiff(II, {summaryIfd(II, 0, 0, 32946, 5, 9), summaryIfd(II, 0, 0, 6, 1, 0),
                                               summaryIfd(II, 0, 0, 7, 1, 4), summaryIfd(II, 0, 0, 0, 0, 2),
                                               summaryIfd(II, 0, 0, 8, 0, 2), summaryIfd(II, 0, 0, 32774, 0, 2)})}},
                     "a.tif,0,0,0,1,32946,,5,,1,200,3,100,9,\n"
                     ",1,0,0,1,6,JPEG圧縮,1,白モードモノクロ,1,200,3,100,0,\n"
                     ",2,0,0,1,7,JPEG圧縮2,1,白モードモノクロ,1,200,3,100,4,\n"
                     ",3,0,0,1,0,,0,黒モードモノクロ,1,200,3,100,2,inch\n"
                     ",4,0,0,1,8,,0,黒モードモノクロ,1,200,3,100,2,inch\n"
                     ",5,0,0,1,32774,,0,黒モードモノクロ,1,200,3,100,2,inch\n"});

    // A resolution that is not an 8-byte value fills the first column and leaves 0 in the second:
    // LONG 300 gives 300,0 in either byte order. Only the RATIONAL swaps, 300,1 in MM and 1,300 in
    // II.
    cases.push_back({"resolutions as LONG, SHORT and RATIONAL in both orders",
                     {{"a.tif", buildTiff(MM, {Ifd{{longsEntry(MM, 282, {300}), longsEntry(MM, 283, {300})}},
                                               Ifd{{rationalsEntry(MM, 282, {{300, 1}}), shortsEntry(MM, 283, {150})}}})},
                      {"b.tif", buildTiff(II, {Ifd{{longsEntry(II, 282, {300}), longsEntry(II, 283, {300})}},
                                               Ifd{{rationalsEntry(II, 282, {{300, 1}}), shortsEntry(II, 283, {150})}}})}},
                     "a.tif,0,0,0,1,1,非圧縮,0,黒モードモノクロ,300,0,300,0,2,inch\n"
                     ",1,0,0,1,1,非圧縮,0,黒モードモノクロ,300,1,150,0,2,inch\n"
                     "b.tif,0,0,0,1,1,非圧縮,0,黒モードモノクロ,300,0,300,0,2,inch\n"
                     ",1,0,0,1,1,非圧縮,0,黒モードモノクロ,1,300,150,0,2,inch\n"});

    // Width shows the rules: 100 then 200 gives 200, a later count 0 keeps 100, count 0 alone
    // leaves the default 0, and an unnamed type sets 0 whatever its field holds. In row 4 that 0
    // also replaces the default compression 1, so the name goes empty. Row 7 has no tag the
    // summary uses and shows pure defaults.
    cases.push_back({"last entry wins, count 0 changes nothing, unnamed type gives 0",
                     {{"a.tif",
                       buildTiff(II, {Ifd{{shortsEntry(II, 256, {100}), shortsEntry(II, 256, {200})}},
                                      Ifd{{shortsEntry(II, 256, {100}), rawEntry(256, 3, 0, 0x1234)}},
                                      Ifd{{rawEntry(256, 3, 0, 0x1234)}},
                                      Ifd{{shortsEntry(II, 256, {100}), rawEntry(256, 13, 1, 0x1234)}},
                                      Ifd{{rationalsEntry(II, 282, {{300, 1}}), rawEntry(282, 0, 1, 5),
                                           shortsEntry(II, 257, {7}), rawEntry(257, 99, 3, 0x1234),
                                           rawEntry(262, 13, 1, 3), rawEntry(259, 14, 1, 5)}},
                                      Ifd{{shortsEntry(II, 258, {8, 16, 16}), longsEntry(II, 256, {70000}),
                                           longsEntry(II, 257, {0xffffffff})}},
                                      Ifd{{longsEntry(II, 258, {16}), shortsEntry(II, 259, {5}), shortsEntry(II, 262, {2}),
                                           rationalsEntry(II, 283, {{1, 2}}), shortsEntry(II, 296, {3})}},
                                      Ifd{{bytesEntry(270, 2, {'x', 0})}}})}},
                     "a.tif,0,200,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"
                     ",1,100,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"
                     ",2,0,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"
                     ",3,0,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"
                     ",4,0,0,1,0,,0,黒モードモノクロ,0,0,0,0,2,inch\n"
                     ",5,70000,4294967295,8,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"
                     ",6,0,0,16,5,LZW圧縮,2,RGBダイレクトカラー,0,0,2,1,3,cm\n"
                     ",7,0,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"});

    // Reuses the entries of the detailed report, so both reports are checked on the same input.
    // The SRATIONAL comes out unsigned here too, as 4294967295.
    cases.push_back({"every field type feeds the summary",
                     {{"zii.tif", oneIfd(II, entryZoo(II))}, {"zmm.tif", oneIfd(MM, entryZoo(MM))}},
                     "zii.tif,0,800,600,8,4,CCITT Group 4 FAX,0,黒モードモノクロ,1,200,2,4294967295,2,inch\n"
                     "zmm.tif,0,800,600,8,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,4294967295,2,2,inch\n"});

    // The name is copied as it stands, with no quotes around it, so its comma appears in the row
    // like a separator.
    cases.push_back({"file name with a comma",
                     {{"x,y.tif", buildTiff(II, {summaryIfd(II, 5, 6, 4, 0, 2)})}},
                     "x,y.tif,0,5,6,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,1,200,3,100,2,inch\n"});

    // The mark 'I','M' is neither byte order, so loading fails. Nothing goes to standard output,
    // not even the heading, the status is 255, and the good b.tif after it gets no row.
    cases.push_back({"first file fails to load: no heading",
                     {{"a.tif", Bytes{'I', 'M', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"b.tif", good}},
                     "", formatError("a.tif"), 255, false});
    // Seven bytes are one short of a header. The row of a.tif has been written and stays, the run
    // ends with status 255, and c.tif is not reported although it is good.
    cases.push_back({"second file fails to load",
                     {{"a.tif", good}, {"b.tif", Bytes{'I', 'I', 42, 0, 8, 0, 0}}, {"c.tif", good}},
                     "a.tif,0,9,9,1,1,非圧縮,0,黒モードモノクロ,1,200,3,100,2,inch\n",
                     sizeOver("b.tif", 7), 255});

    runShortCases(cases);
}

}  // namespace
