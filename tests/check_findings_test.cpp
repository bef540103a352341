// pagelens-check on small crafted files, each with exactly one defect: each
// gives exactly its finding ID (bytes-unused aside, where the defect leaves
// bytes unreferenced), through the real binary.
#include <gtest/gtest.h>

#include <functional>

#include "support/check_builder.h"
#include "support/run_check.h"

namespace {

constexpr uint16_t kShort = 3, kLong = 4, kRational = 5;
constexpr Order II = Order::II, MM = Order::MM;

Bytes soundFile() { return build(soundGray(II, false)); }

Bytes noByteOrderMark() {
    Bytes file = soundFile();
    file[0] = file[1] = 'X';
    return file;
}

Bytes firstIfdInsideHeader() {
    CheckImage image = soundGray(MM, false);
    image.firstIfd = 4;
    return build(image);
}

Bytes firstIfdPastEnd() {
    CheckImage image = soundGray(II, false);
    image.firstIfd = 100000;
    return build(image);
}

Bytes exifPointerZero() {
    CheckImage image = soundGray(II, false);
    setEntry(image, pointing(34665, kLong, 1, 0));
    return build(image);
}

Bytes nextIfdPastEnd() {
    CheckImage image = soundGray(II, false);
    image.next = 100000;
    return build(image);
}

Bytes secondIfdWithoutEntries() {
    CheckImage image = soundGray(MM, false);
    image.next = build(image).size();
    image.extra.push_back({image.next, ifdTable(MM, false, {}, 0)});
    return build(image);
}

Bytes nextIfdIsItself() {
    CheckImage image = soundGray(II, false);
    image.next = 8;
    return build(image);
}

Bytes nextIfdInsideFirst() {
    CheckImage image = soundGray(II, false);
    image.next = 20;
    return build(image);
}

Bytes ifdAtOddOffset() {
    CheckImage image = soundGray(II, false);
    image.ifdAt = 9;
    return build(image);
}

Bytes tagsOutOfOrder() {
    CheckImage image = soundGray(II, false);
    std::swap(image.entries[0], image.entries[1]);
    return build(image);
}

Bytes compressionTwice() {
    CheckImage image = soundGray(MM, false);
    image.entries.insert(image.entries.begin() + 4, numbers(MM, 259, kShort, {1}));
    return build(image);
}

Bytes unknownFieldType() {
    CheckImage image = soundGray(II, false);
    setEntry(image, CheckEntry{65000, 14, 1, {}, 0});
    return build(image);
}

Bytes descriptionPastEnd() {
    CheckImage image = soundGray(II, false);
    setEntry(image, pointing(270, 2, 10, 100000));
    return build(image);
}

Bytes descriptionAtOddOffset() {
    CheckImage image = soundGray(II, false);
    setEntry(image, pointing(270, 2, 9, 0));
    uint64_t at = build(image).size() + 1;
    setEntry(image, pointing(270, 2, 9, at));
    image.extra.push_back({at, Bytes{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0}});
    return build(image);
}

Bytes xResolutionAsLong() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 282, kLong, {72}));
    return build(image);
}

Bytes dateTimeOfElevenBytes() {
    CheckImage image = soundGray(MM, false);
    setEntry(image, text(306, "2024:01:02"));
    return build(image);
}

Bytes widthZero() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 256, kShort, {0}));
    return build(image);
}

// Tiles whose offsets sit in the strip tags are read as tiles, as libtiff does.
Bytes tileWidthNotMultipleOf16() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 322, kShort, {10}));
    setEntry(image, numbers(II, 323, kShort, {16}));
    setEntry(image, numbers(II, 279, kLong, {160}));
    image.strip = Bytes(160, 0);
    return build(image);
}

Bytes noImageWidth() {
    CheckImage image = soundGray(II, false);
    removeEntry(image, 256);
    return build(image);
}

Bytes noPhotometric() {
    CheckImage image = soundGray(II, false);
    removeEntry(image, 262);
    return build(image);
}

Bytes oneStripWhereTwoAreNeeded() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 278, kShort, {2}));
    return build(image);
}

Bytes stripPastEnd() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 279, kLong, {33}));
    return build(image);
}

Bytes stripOfNoBytes() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 279, kLong, {0}));
    return build(image);
}

Bytes stripShorterThanItsRows() {
    CheckImage image = soundGray(MM, false);
    setEntry(image, numbers(MM, 279, kLong, {31}));
    return build(image);
}

Bytes descriptionWithoutNul() {
    CheckImage image = soundGray(II, false);
    setEntry(image, text(270, "scanner", false));
    return build(image);
}

Bytes dateTimeWithDashes() {
    CheckImage image = soundGray(II, false);
    setEntry(image, text(306, "2024-01-02 10:11:12"));
    return build(image);
}

Bytes jpegStreamPastEnd() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 513, kLong, {100}));
    setEntry(image, numbers(II, 514, kLong, {100000}));
    return build(image);
}

Bytes stripOverIfdTable() {
    CheckImage image = soundGray(II, false);
    setEntry(image, pointing(273, kLong, 1, 8));
    return build(image);
}

// An 8 x 1 image whose one strip is exactly the XResolution value.
Bytes stripIsResolutionValue() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 257, kShort, {1}));
    setEntry(image, numbers(II, 278, kShort, {1}));
    setEntry(image, numbers(II, 279, kLong, {8}));
    uint64_t xResolution = stripStart(image) - 16;
    setEntry(image, pointing(273, kLong, 1, xResolution));
    image.strip.clear();
    return build(image);
}

Bytes resolutionsShareOneValue() {
    CheckImage image = soundGray(MM, false);
    setEntry(image, pointing(283, kRational, 1, 0));
    uint64_t xResolution = stripStart(image) - 8;
    setEntry(image, pointing(283, kRational, 1, xResolution));
    return build(image);
}

Bytes twoStripsPartlyOverlapping() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 278, kShort, {2}));
    setEntry(image, numbers(II, 273, kLong, {0, 0}));
    setEntry(image, numbers(II, 279, kLong, {16, 16}));
    uint64_t strip = stripStart(image);
    setEntry(image, numbers(II, 273, kLong, {strip, strip + 8}));
    image.strip = Bytes(24, 0);
    return build(image);
}

struct DefectCase {
    const char* defect;
    std::function<Bytes()> make;
    std::string id;  // empty: no finding
    int status;
};

TEST(CheckFindings, EachDefectGivesExactlyItsId) {
    const DefectCase cases[] = {
        {"sound file", soundFile, "", 0},
        {"sound file, MM", [] { return build(soundGray(MM, false)); }, "", 0},
        {"no byte-order mark", noByteOrderMark, "not-tiff", 1},
        {"first IFD inside the header", firstIfdInsideHeader, "header-offset", 1},
        {"first IFD past the end", firstIfdPastEnd, "header-offset", 1},
        {"Exif pointer 0", exifPointerZero, "ifd-null", 0},
        {"next IFD past the end", nextIfdPastEnd, "ifd-outside", 1},
        {"second IFD without entries", secondIfdWithoutEntries, "ifd-empty", 1},
        {"next IFD is itself", nextIfdIsItself, "ifd-loop", 1},
        {"next IFD inside the first", nextIfdInsideFirst, "ifd-overlap", 1},
        {"IFD at an odd offset", ifdAtOddOffset, "ifd-misaligned", 0},
        {"tags out of order", tagsOutOfOrder, "tag-order", 1},
        {"Compression twice", compressionTwice, "tag-duplicate", 1},
        {"unknown field type", unknownFieldType, "type-unknown", 0},
        {"description past the end", descriptionPastEnd, "value-outside", 1},
        {"description at an odd offset", descriptionAtOddOffset, "value-misaligned", 0},
        {"XResolution as LONG", xResolutionAsLong, "tag-type", 1},
        {"DateTime of 11 bytes", dateTimeOfElevenBytes, "tag-count", 1},
        {"ImageWidth 0", widthZero, "value-range", 1},
        {"TileWidth 10", tileWidthNotMultipleOf16, "value-range", 1},
        {"no ImageWidth", noImageWidth, "tag-missing", 1},
        {"no PhotometricInterpretation", noPhotometric, "tag-missing", 0},
        {"one strip where two are needed", oneStripWhereTwoAreNeeded, "strip-count", 1},
        {"strip past the end", stripPastEnd, "strip-outside", 1},
        {"strip of no bytes", stripOfNoBytes, "strip-empty", 0},
        {"strip shorter than its rows", stripShorterThanItsRows, "strip-short", 0},
        {"description without NUL", descriptionWithoutNul, "ascii-unterminated", 0},
        {"DateTime with dashes", dateTimeWithDashes, "value-format", 0},
        {"JPEG stream past the end", jpegStreamPastEnd, "data-outside", 1},
        {"strip over the IFD table", stripOverIfdTable, "data-overlap", 1},
        {"strip is the resolution value", stripIsResolutionValue, "data-overlap", 1},
        {"two strips partly overlapping", twoStripsPartlyOverlapping, "data-overlap", 1},
        {"resolutions share one value", resolutionsShareOneValue, "data-shared", 0},
    };
    TempDir dir;
    for (const DefectCase& c : cases) {
        SCOPED_TRACE(c.defect);
        dir.write("f.tif", c.make());
        RunResult run = runCheckTool({"f.tif"}, dir.path);
        std::vector<std::string> expected;
        if (!c.id.empty()) expected.push_back(c.id);
        EXPECT_EQ(findingIds(run.out), expected) << run.out;
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
