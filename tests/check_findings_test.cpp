// pagelens-check on small crafted files, each with exactly one defect: each
// gives exactly its finding ID (bytes-unused aside, where the defect leaves
// bytes unreferenced), through the real binary.
#include <gtest/gtest.h>

#include <functional>

#include "support/check_defects.h"
#include "support/run_check.h"

namespace {

using namespace defects;

struct DefectCase {
    const char* defect;
    std::function<Bytes()> make;
    std::string id;  // empty: no finding
    int status;
    // Where the finding points, where the row says: a range's claimed start,
    // an entry's first byte (IFD0 of soundGray is at 8, entry k at 10 + 12k),
    // an IFD's offset.
    const char* offset = nullptr;
};

TEST(CheckFindings, EachDefectGivesExactlyItsId) {
    const DefectCase cases[] = {
        {"sound file", soundFile, "", 0},
        {"sound file, MM", [] { return build(soundGray(Order::MM, false)); }, "", 0},
        {"no byte-order mark", noByteOrderMark, "not-tiff", 1},
        {"first IFD inside the header", firstIfdInsideHeader, "header-offset", 1, "0x4"},
        {"first IFD past the end", firstIfdPastEnd, "header-offset", 1, "0x186a0"},
        {"first IFD at the very end", firstIfdAtEnd, "header-offset", 1, "0xce"},
        {"Exif pointer 0", exifPointerZero, "ifd-null", 0},
        {"next IFD past the end", nextIfdPastEnd, "ifd-outside", 1, "0x186a0"},
        {"second IFD without entries", secondIfdWithoutEntries, "ifd-empty", 1},
        {"next IFD is itself", nextIfdIsItself, "ifd-loop", 1},
        {"next IFD inside the first", nextIfdInsideFirst, "ifd-overlap", 1},
        {"IFD at an odd offset", ifdAtOddOffset, "ifd-misaligned", 0},
        {"tags out of order", tagsOutOfOrder, "tag-order", 1},
        {"Compression twice", compressionTwice, "tag-duplicate", 1},
        {"unknown field type", unknownFieldType, "type-unknown", 0},
        {"description past the end", descriptionPastEnd, "value-outside", 1, "0x186a0"},
        {"description at an odd offset", descriptionAtOddOffset, "value-misaligned", 0},
        {"XResolution as LONG", xResolutionAsLong, "tag-type", 1, "0x76"},
        {"DateTime of 11 bytes", dateTimeOfElevenBytes, "tag-count", 1},
        {"ImageWidth 0", widthZero, "value-range", 1},
        {"TileWidth 10", [] { return tilesOfWidth(10); }, "value-range", 1},
        {"TileWidth 24, a multiple of 8 only", [] { return tilesOfWidth(24); }, "value-range", 1},
        {"TileWidth 32", [] { return tilesOfWidth(32); }, "", 0},
        {"no ImageWidth", noImageWidth, "tag-missing", 1, "0x8"},
        {"no PhotometricInterpretation", noPhotometric, "tag-missing", 0},
        {"one strip where two are needed", oneStripWhereTwoAreNeeded, "strip-count", 1, "0x46"},
        {"strip past the end", stripPastEnd, "strip-outside", 1, "0xae"},
        {"strip of no bytes", stripOfNoBytes, "strip-empty", 0},
        {"strip shorter than its rows", stripShorterThanItsRows, "strip-short", 0},
        {"YCbCr, subsampled 2 x 2 by default", ycbcrDefaultSubsampling, "", 0},
        {"YCbCr 4 x 2, strip a byte short", ycbcrSubsampledStripShort, "strip-short", 0},
        {"description without NUL", descriptionWithoutNul, "ascii-unterminated", 0},
        {"DocumentName of no bytes", documentNameOfNoBytes, "ascii-unterminated", 0},
        {"private text without NUL", privateTextWithoutNul, "ascii-unterminated", 0},
        {"DateTime with dashes", dateTimeWithDashes, "value-format", 0},
        {"DateTime unknown: blanks, colons kept", [] { return dateTimeOf("    :  :     :  :  "); }, "", 0},
        {"DateTime unknown: all blanks", [] { return dateTimeOf(std::string(19, ' ')); }, "", 0},
        {"DateTime with one digit blank", [] { return dateTimeOf("2024:01:02 10:11: 2"); }, "value-format", 0},
        {"JPEG stream past the end", jpegStreamPastEnd, "data-outside", 1},
        {"strip over the IFD table", stripOverIfdTable, "data-overlap", 1},
        {"strip is the resolution value", stripIsResolutionValue, "data-overlap", 1},
        {"two strips partly overlapping", twoStripsPartlyOverlapping, "data-overlap", 1},
        {"resolutions share one value", resolutionsShareOneValue, "data-shared", 0},
        // Sub-directories: SubIFDs, Exif, GPS and Interop.
        {"linked SubIFDs", [] { return subdirectories::listedSubIfds(Order::II, false, 2, true); }, "", 0},
        {"unlinked SubIFDs, BigTIFF", [] { return subdirectories::listedSubIfds(Order::MM, true, 3, false); }, "", 0},
        {"SubIFD is IFD0", subdirectories::subIfdIsIfd0, "ifd-loop", 1},
        {"SubIFD's next is IFD0", subdirectories::subIfdNextIsIfd0, "ifd-loop", 1},
        {"Exif, Interop and GPS", [] { return subdirectories::exifGpsInterop(Order::MM, false, 0); }, "", 0},
        {"Exif's next pointer is not followed",
         [] { return subdirectories::exifGpsInterop(Order::II, true, 99999999); }, "", 0},
        {"GPSVersionID of 3 bytes", subdirectories::gpsVersionOfThreeBytes, "tag-count", 1},
        {"Exif pointer inside the header", subdirectories::exifPointerInsideHeader, "header-offset", 1, "0x4"},
        {"SubIFDs 32 deep", [] { return subdirectories::nestedSubIfds(32); }, "", 0},
        {"SubIFDs 33 deep", [] { return subdirectories::nestedSubIfds(33); }, "ifd-deep", 1},
        // BigTIFF.
        {"sound BigTIFF", [] { return build(soundGray(Order::II, true)); }, "", 0},
        {"sound BigTIFF, MM", [] { return build(soundGray(Order::MM, true)); }, "", 0},
        {"BigTIFF, two strips as LONG8", bigtiff::twoStripsLong8, "", 0},
        {"BigTIFF IFD is its own next", bigtiff::nextIsItself, "ifd-loop", 1},
        {"BigTIFF next IFD at 2^63", bigtiff::nextAtTwoToThe63, "ifd-outside", 1},
        {"BigTIFF IFD at an odd offset", bigtiff::ifdAtOddOffset, "ifd-misaligned", 0},
        {"BigTIFF offset size 4", bigtiff::headerOffsetSizeNot8, "not-tiff", 1},
        {"BigTIFF header bytes 6-7 not 0", bigtiff::headerReservedNotZero, "not-tiff", 1},
    };
    TempDir dir;
    for (const DefectCase& c : cases) {
        SCOPED_TRACE(c.defect);
        dir.write("f.tif", c.make());
        RunResult run = runCheckTool({"f.tif"}, dir.path);
        std::vector<std::string> expected;
        if (!c.id.empty()) expected.push_back(c.id);
        EXPECT_EQ(findingIds(run.out), expected) << run.out;
        if (c.offset != nullptr) {
            EXPECT_NE(run.out.find(c.id + " @" + c.offset + " "), std::string::npos) << run.out;
        }
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "");
    }
}

// BitsPerSample of the wrong type is still how readers size the strip: LONG8
// values that sum past 2^64 need more bytes than any file holds, and do not
// wrap round to the 8 bits of a gray pixel that the strip would fit.
TEST(CheckFindings, BitsPerSampleSummingPast2To64LeaveTheStripShort) {
    TempDir dir;
    dir.write("f.tif", bigtiff::bitsPerSampleSummingPast2To64());
    RunResult run = runCheckTool({"f.tif"}, dir.path);
    EXPECT_EQ(run.out, "f.tif: error tag-type @0x40 IFD0 BitsPerSample(258) field type 16 is not allowed for this tag\n"
                       "f.tif: warning strip-short @0x128 IFD0 StripOffsets(273) uncompressed strip or tile 0 is "
                       "9223372036854775776 bytes short\n"
                       "f.tif: verdict=errors errors=1 warnings=1 infos=0\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
}

}  // namespace
