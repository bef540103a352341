// The pieces of pagelens-check with logic of their own: the finding table
// beside the manual, the JSON string escaping, the tag table, and the walk
// over crafted bytes in memory (the cases whose files would be large).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <regex>

#include "check/file_result.h"
#include "check/json_writer.h"
#include "check/texts.h"
#include "check/wildcards.h"
#include "support/check_builder.h"
#include "support/run_tool.h"
#include "tiff/structure_walk.h"

namespace {

// The manual lists every finding ID with the severities it can have, as
// ".BR not\-tiff " (error)"": the same IDs in the same order as the table,
// and the same severities, tag-missing's lowered ones taken from the tag table.
TEST(CheckFindingTable, ManualListsEachIdWithItsSeverities) {
    std::ifstream manual(PAGELENS_MANUALS "/pagelens-check.1");
    ASSERT_TRUE(manual) << PAGELENS_MANUALS;
    const std::regex item(R"re(^\.BR ([a-z\\-]+) " \(([a-z ]+)\)"$)re");
    std::vector<std::string> listed;
    for (std::string line; std::getline(manual, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, item)) continue;
        std::string name = std::regex_replace(match[1].str(), std::regex(R"(\\-)"), "-");
        listed.push_back(name + " (" + match[2].str() + ")");
    }
    std::vector<std::string> expected;
    for (const FindingRow& row : kFindingRows) {
        bool can[3] = {};
        can[static_cast<size_t>(row.severity)] = true;
        if (row.id == FindingId::TagMissing) {
            for (const TagRule* rule : neededImageTags()) can[static_cast<size_t>(missingSeverity(rule->need))] = true;
        }
        std::string severities;
        for (Severity s : {Severity::Error, Severity::Warning, Severity::Info}) {
            if (!can[static_cast<size_t>(s)]) continue;
            severities += (severities.empty() ? "" : " or ") + std::string(severityName(s));
        }
        expected.push_back(std::string(row.name) + " (" + severities + ")");
    }
    EXPECT_EQ(listed, expected);
}

struct EscapeCase {
    std::string input;
    std::string expected;
    bool valid;
};

// What Windows builds do with each argument (the shell does it on POSIX).
TEST(CheckWildcards, ExpandAsAShellWould) {
    TempDir dir;
    dir.write("scans/b.tif", std::string("x"));
    dir.write("scans/a.tif", std::string("x"));
    dir.write("scans/a.txt", std::string("x"));
    std::vector<std::string> names;
    expandWildcards(dir.path + "/scans/?.tif", names);
    expandWildcards(dir.path + "/scans/*.png", names);
    expandWildcards("plain*name", names);
    expandWildcards("plain.tif", names);
    EXPECT_EQ(names, (std::vector<std::string>{dir.path + "/scans/a.tif", dir.path + "/scans/b.tif",
                                               dir.path + "/scans/*.png", "plain*name", "plain.tif"}));
}

TEST(CheckJson, StringsAreEscapedAndInvalidUtf8Replaced) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    const EscapeCase cases[] = {
        {"plain.tif", "plain.tif", true},
        {"a\"b\\c", "a\\\"b\\\\c", true},
        {std::string("\x00\x01\n\x1f\x7f", 5), "\\u0000\\u0001\\u000a\\u001f\x7f", true},
        {"\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", true},  // 2, 3 and 4 bytes
        {"\xC0\x80", kReplacement + kReplacement, false},                                    // overlong NUL
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement, false},                // a surrogate
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement, false},  // above U+10FFFF
        {"a\xE3\x81", "a" + kReplacement + kReplacement, false},                            // cut short
        {"\x82\xA0.tif", kReplacement + kReplacement + ".tif", false},                      // code page 932
        // Characters that end a line or turn it around for some reader.
        {"a\xC2\x85\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAE.tif", "a\\u0085\\u2028\\u2029\\u202e.tif", true},
    };
    for (const EscapeCase& c : cases) {
        std::string out;
        EXPECT_EQ(appendJsonString(out, c.input), c.valid) << c.input;
        EXPECT_EQ(out, c.expected) << c.input;
    }
    EXPECT_EQ(hexBytes(std::string("\x00\xff\x82\xa0", 4)), "00ff82a0");
}

TEST(CheckJson, WriterPutsCommasBetweenItemsOnly) {
    std::string out;
    JsonWriter json(out);
    json.beginObject();
    json.key("a");
    json.beginArray();
    json.number(UINT64_MAX);
    json.signedNumber(INT64_MIN);
    json.real(0.5);
    json.real(1.0 / 0.0);
    json.endArray();
    json.key("b");
    json.beginObject();
    json.endObject();
    json.key("c");
    json.null();
    json.key("d");
    json.string(std::string_view());  // empty, with no pointer behind it
    json.endObject();
    json.flush();
    EXPECT_EQ(out, "{\"a\":[18446744073709551615,-9223372036854775808,0.5,null],\"b\":{},\"c\":null,\"d\":\"\"}");
}

TEST(CheckJson, DecimalsMatchTheLibrarysAtEveryLengthsEdge) {
    for (uint64_t value : {uint64_t{0}, uint64_t{9}, uint64_t{10}, uint64_t{99}, uint64_t{100}, uint64_t{999},
                           uint64_t{1000}, uint64_t{9999}, uint64_t{10000}, uint64_t{65535}, uint64_t{10000001},
                           uint64_t{99999999}, uint64_t{100000000}, UINT64_MAX}) {
        char ours[24], library[24];
        std::string_view mine(ours, static_cast<size_t>(putUnsigned(ours, value) - ours));
        std::string_view theirs(library, static_cast<size_t>(std::to_chars(library, library + 24, value).ptr - library));
        EXPECT_EQ(mine, theirs) << value;
    }
}

TEST(CheckTagTable, LooksUpEachSpaceApart) {
    EXPECT_EQ(knownTagName(TagSpace::Image, 306), "DateTime");
    EXPECT_EQ(knownTagName(TagSpace::Image, 36867), "DateTimeOriginal");
    EXPECT_EQ(knownTagName(TagSpace::Gps, 2), "GPSLatitude");
    EXPECT_EQ(knownTagName(TagSpace::Interop, 1), "InteroperabilityIndex");
    EXPECT_EQ(knownTagName(TagSpace::Image, 2), "");
    EXPECT_EQ(knownTagName(TagSpace::Gps, 306), "");
    EXPECT_EQ(knownTagName(TagSpace::Image, 65535), "");
    EXPECT_EQ(fieldType(16, true).size, 8u);
    EXPECT_EQ(fieldType(16, false).size, 0u);  // LONG8 is BigTIFF's only
    EXPECT_EQ(fieldType(13, false).name, "IFD");
    EXPECT_EQ(fieldType(0, false).size, 0u);
    EXPECT_EQ(fieldType(19, true).size, 0u);
}

std::vector<std::string> ids(const StructureFacts& facts) {
    std::vector<std::string> result;
    for (const Finding& finding : facts.findings) result.emplace_back(findingRow(finding.id).name);
    return result;
}

StructureFacts check(const Bytes& bytes, bool keepMap = false) {
    FileBytes file;
    file.size = bytes.size();
    file.whole = bytes.data();
    CheckSettings settings;
    settings.keepMap = keepMap;
    StructureFacts facts;
    checkStructure(file, settings, facts);
    return facts;
}

// One IFD of 65,535 entries of one tag: each after the first is a duplicate,
// found with the bitmap; 100 are listed and the rest counted in one finding.
TEST(CheckWalk, DuplicatesInAFullIfdAreCappedAndCounted) {
    std::vector<CheckEntry> entries(65535, CheckEntry{254, 4, 1, {0, 0, 0, 0}, std::nullopt});
    Bytes file = checkHeader(Order::II, false, 8);
    Bytes table = ifdTable(Order::II, false, entries, 0);
    file.insert(file.end(), table.begin(), table.end());
    StructureFacts facts = check(file);
    auto listed = std::count_if(facts.findings.begin(), facts.findings.end(),
                                [](const Finding& f) { return f.id == FindingId::TagDuplicate; });
    EXPECT_EQ(listed, 101);
    EXPECT_EQ(facts.findings.back().id, FindingId::TagDuplicate);
    EXPECT_EQ(facts.findings.back().omitted, 65534u - 100u);
    EXPECT_EQ(facts.ifds.size(), 1u);
}

// A BigTIFF count may claim more entries than there are tags: only the first
// 65,536 are read (all tag 0 here: one first and 65,535 repeats).
TEST(CheckWalk, OversizedBigTiffIfdIsReadUpToOneEntryPerTag) {
    constexpr uint64_t kClaimed = 70000;
    Bytes file = checkHeader(Order::II, true, 16);
    ByteWriter table{Order::II, {}};
    table.u32(static_cast<uint32_t>(kClaimed)).u32(0).zeros(20 * kClaimed + 8);
    file.insert(file.end(), table.data.begin(), table.data.end());
    StructureFacts facts = check(file);
    ASSERT_FALSE(facts.findings.empty());
    EXPECT_EQ(facts.findings.front().id, FindingId::IfdOversized);
    uint64_t duplicates = 0;
    for (const Finding& finding : facts.findings) {
        if (finding.id == FindingId::TagDuplicate) duplicates += finding.omitted > 0 ? finding.omitted : 1;
    }
    EXPECT_EQ(duplicates, 65535u);
    EXPECT_EQ(facts.bytes.referenced, file.size());  // the whole table is claimed all the same
}

// A million strips of one byte each, all in the file: every one is a range,
// and the map, the totals and the count come out of one sort.
TEST(CheckWalk, MillionStripsAreAccounted) {
    constexpr uint32_t kStrips = 1000000;
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, numbers(Order::II, 256, 3, {8}));
    setEntry(image, numbers(Order::II, 257, 4, {kStrips}));
    setEntry(image, numbers(Order::II, 258, 3, {1}));
    setEntry(image, numbers(Order::II, 278, 3, {1}));
    setEntry(image, numbers(Order::II, 273, 4, std::vector<uint64_t>(kStrips, 0)));
    setEntry(image, numbers(Order::II, 279, 4, std::vector<uint64_t>(kStrips, 1)));
    uint64_t strips = stripStart(image);
    std::vector<uint64_t> offsets(kStrips);
    for (uint32_t k = 0; k < kStrips; ++k) offsets[k] = strips + k;
    setEntry(image, numbers(Order::II, 273, 4, offsets));
    image.strip = Bytes(kStrips, 0);
    Bytes file = build(image);
    StructureFacts facts = check(file, true);
    EXPECT_EQ(ids(facts), std::vector<std::string>{});
    EXPECT_EQ(facts.bytes.referenced, file.size());
    EXPECT_EQ(facts.bytes.overlapping, 0u);
    EXPECT_EQ(facts.map.size(), kStrips + 6u);  // header, table, two resolutions, two arrays, the strips
}

// Every SubIFD listed at one offset: the first is read, each other one is a
// loop, counted against the IFD that lists them.
TEST(CheckWalk, ManySubIfdPointersAtOneIfdAreOneReadAndLoops) {
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, numbers(Order::II, 330, 4, std::vector<uint64_t>(5000, 8)));
    StructureFacts facts = check(build(image));
    EXPECT_EQ(facts.ifds.size(), 1u);
    ASSERT_FALSE(facts.findings.empty());
    EXPECT_EQ(facts.findings.front().id, FindingId::IfdLoop);
    EXPECT_EQ(facts.findings.back().omitted, 5000u - 100u);
}

// A next-IFD pointer that lands in the image's own strip, whose bytes read as
// a directory of 3000 entries: one data-overlap, naming the strip, and no
// finding about those entries.
TEST(CheckWalk, AnIfdInsideAStripIsOneOverlapAndIsNotRead) {
    CheckImage image = soundGray(Order::II, false);
    image.strip = Bytes(36100, 0x11);
    image.strip[0] = 0xB8;  // 3000 entries
    image.strip[1] = 0x0B;
    setEntry(image, numbers(Order::II, 279, 4, {36100}));
    image.next = stripStart(image) + 0;
    StructureFacts facts = check(build(image));
    EXPECT_EQ(ids(facts), (std::vector<std::string>{"data-overlap"}));
    EXPECT_EQ(facts.ifds.size(), 1u);
    const Finding& overlap = facts.findings.back();
    EXPECT_EQ(overlap.offset, stripStart(image));
    EXPECT_EQ(overlap.detail[0], 2u + 3000u * 12u + 4u);
    ASSERT_TRUE(overlap.hasOther);
    EXPECT_EQ(overlap.other.owner.kind, OwnerKind::Strip);
}

// Offsets near 2^64 in a BigTIFF: checked without wrapping, never read.
TEST(CheckWalk, BigTiffOffsetsNearTheTopDoNotWrap) {
    CheckImage image = soundGray(Order::MM, true);
    setEntry(image, pointing(270, 2, 16, UINT64_MAX - 8));
    setEntry(image, pointing(279, 4, 1, UINT32_MAX));
    image.next = UINT64_MAX - 4;
    StructureFacts facts = check(build(image));
    EXPECT_EQ(ids(facts), (std::vector<std::string>{"file-truncated", "value-outside", "strip-outside", "ifd-outside",
                                                    "bytes-unused"}));
    // The size the structures need stops at the top, as it would have wrapped to 7.
    ASSERT_FALSE(facts.findings.empty());
    EXPECT_EQ(facts.findings[0].detail[1], UINT64_MAX);
    // Each of the three reaches past the end, so each follows from the cut.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(facts.findings[i].cause, 0u) << i;
    EXPECT_EQ(facts.findings[4].cause, kNoCause);
}

// A flipped byte in a next-IFD pointer lands it in strip 0, whose bytes give a
// count far too large for the file: one data-overlap naming the strip, not an
// IFD past the end of a file called truncated, and nothing that follows from it.
TEST(CheckWalk, AFlippedNextPointerIntoStripZeroIsOneOverlapEvenWhenItsCountOverrunsTheFile) {
    for (const auto& [first, second] : {std::pair<uint8_t, uint8_t>{0xFF, 0xFF}, {0xB8, 0x0B}}) {
        CheckImage image = soundGray(Order::II, false);
        image.strip = Bytes(2000, 0x11);
        image.strip[100] = first;
        image.strip[101] = second;
        setEntry(image, numbers(Order::II, 279, 4, {2000}));
        image.next = stripStart(image) + 100;
        const Bytes file = build(image);
        StructureFacts facts = check(file);
        SCOPED_TRACE(first);
        EXPECT_EQ(ids(facts), (std::vector<std::string>{"data-overlap"}));
        ASSERT_EQ(facts.findings.size(), 1u);
        const Finding& overlap = facts.findings[0];
        EXPECT_EQ(overlap.offset, stripStart(image) + 100);
        // What of the table the file holds lies in the strip, up to the strip's end.
        EXPECT_EQ(overlap.detail[0], 1900u);
        ASSERT_TRUE(overlap.hasOther);
        EXPECT_EQ(overlap.other.owner.kind, OwnerKind::Strip);
        EXPECT_EQ(overlap.cause, kNoCause);
    }
}

// A next pointer into the middle of the IFD's own table, whose bytes there give
// a count too large for the file, is the overlap it is.
TEST(CheckWalk, ANextPointerIntoATableIsAnOverlapWhateverCountItFinds) {
    CheckImage image = soundGray(Order::II, false);
    image.strip = Bytes(32, 0);
    image.next = ifdStart(image) + 2;  // entry 0, ImageWidth: its tag reads as a count of 256
    StructureFacts facts = check(build(image));
    EXPECT_EQ(ids(facts), (std::vector<std::string>{"ifd-overlap"}));
}

// The order the reports list findings in: the causes first.
TEST(ListingOrder, CausesFirstEachGroupInTheOrderFound) {
    std::vector<Finding> findings(5);
    EXPECT_TRUE(listingOrder(findings).empty());
    findings[1].cause = 3;
    findings[4].cause = 3;
    findings[0].cause = 2;
    EXPECT_EQ(listingOrder(findings), (std::vector<uint32_t>{2, 3, 0, 1, 4}));
    findings[0].cause = 99;  // names no finding: no cause
    EXPECT_EQ(listingOrder(findings), (std::vector<uint32_t>{3, 0, 1, 2, 4}));
}

}  // namespace
