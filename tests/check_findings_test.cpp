// pagelens-check on small crafted files, each with exactly one defect: each
// gives exactly its finding ID (bytes-unused aside, where the defect leaves
// bytes unreferenced, and file-truncated first where it points past the end)
// and its message in both languages, through the real binary.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "decode/decode.h"
#include "support/check_defects.h"
#include "support/run_check.h"

namespace {

using namespace defects;

// One row of the first test's table. The loop writes what make returns to a file, runs the tool on
// it and compares the finding IDs, the exit status and the messages with the other fields. The
// members are filled by position, so a new member goes at the end or every row shifts. The
// defaults let a sound row stop after status.
struct DefectCase {
    // Names the row in the failure trace. It is not passed to the tool.
    const char* defect;
    // A std::function, so that a row can give a named builder as it is or a lambda where the
    // builder takes arguments, as in tilesOfWidth(24). It is called when the row's turn comes, so
    // a row that is skipped builds nothing.
    std::function<Bytes()> make;
    std::string id;  // empty: no finding
    // The exit status expected. 0 does not mean that nothing was found: strip-short, a warning,
    // leaves it at 0, while strip-outside, an error, makes it 1.
    int status;
    // What the finding says, with its defect's numbers: in English, and in
    // Japanese as a UTF-8 locale shows it. Each ID's own text, so that no two
    // rows of the finding table can trade messages unseen.
    std::string says = "";
    // Compared on every platform but Windows. A row with an id has to fill in both texts, since a
    // default left empty is compared like any other and fails against the message found.
    std::string saysInJapanese = "";
    // Where the finding points, where the row says: a range's claimed start,
    // an entry's first byte (IFD0 of soundGray is at 8, entry k at 10 + 12k),
    // an IFD's offset.
    const char* offset = nullptr;
    // The file ends before what it points at: file-truncated comes first.
    bool cut = false;
};

// What the first finding of id in a text report says: its line after the ID
// and the three fields of where it points (offset, IFD, tag).
std::string messageOf(const std::string& report, const std::string& id) {
    // The space in front keeps id from matching the tail of a longer ID, and the " @" behind it
    // keeps the search off the summary line, where an ID is followed by its count, as in
    // "strip-outside=1".
    size_t at = report.find(" " + id + " @");
    // An ID that is not in the report gives an empty message, so a row that expects a text fails
    // on the comparison instead of substr throwing on a bad position.
    if (at == std::string::npos) return "";
    // at is the space before the ID, so at + id.size() + 2 steps over that space, the ID and the
    // space after it, and lands on the '@'. The length takes off the same amount, which ends the
    // text just before the newline. Without a newline the length is huge and substr stops at the
    // end of the report.
    std::istringstream line(report.substr(at + id.size() + 2, report.find('\n', at) - at - id.size() - 2));
    std::string field, message;
    // Each pass overwrites field, since the three words are only to be stepped over: "@0xae",
    // "IFD0" and "StripOffsets(273)", or "@0xcc6", "-" and "-" where the finding belongs to no IFD
    // or tag. This relies on none of the three containing a space.
    for (int i = 0; i < 3; ++i) line >> field;
    // std::ws drops the blank between the third field and the message, which would otherwise be
    // the message's first character. getline then takes the rest with its inner spaces.
    std::getline(line >> std::ws, message);
    return message;
}

#ifndef _WIN32  // Windows takes the language of the user's interface, not LANG
// Runs the same binary with a Japanese UTF-8 locale in LANG, on the files in cwd. It is compiled
// only off Windows, so each call needs the same #ifndef around it.
RunResult runInJapanese(const std::vector<std::string>& args, const std::string& cwd) {
    RunOptions options;
    options.cwd = cwd;
    options.program = PAGELENS_CHECK_BINARY;
    options.locale = "";
    options.environment = {"LANG=ja_JP.UTF-8"};
    return runProcess(args, options);
}
#endif

// Each row goes through one file and up to two runs. The English run is checked for IDs, place,
// status, stderr and message, and the Japanese run for its message alone.
TEST(CheckFindings, EachDefectGivesExactlyItsId) {
    // Several rows stand in pairs on either side of a limit, and both have to move if the limit
    // does. TileWidth 24 is refused and 32 is allowed, SubIFDs 32 deep are read and 33 are not,
    // and a tail of 1024 bytes passes where 1025 is reported. The tail also has a relative limit:
    // 1100 bytes pass after a 400 x 400 image, whose strip alone is 160,000 bytes. Offsets follow
    // from the layout: 0x76 is 118 = 10 + 12 * 9, the tenth entry, and 0x46 is 70 = 10 + 12 * 5,
    // the sixth.
    const DefectCase cases[] = {
        {"sound file", soundFile, "", 0},
        {"sound file, MM", [] { return build(soundGray(Order::MM, false)); }, "", 0},
        {"no byte-order mark", noByteOrderMark, "not-tiff", 1,
         "not a TIFF header (the byte order mark or the version is wrong)",
         "TIFF のヘッダーではありません (バイトオーダーかバージョンが違います)"},
        {"first IFD inside the header", firstIfdInsideHeader, "header-offset", 1,
         "IFD offset 0x4 points into the header or past the end of the file",
         "IFD のオフセット 0x4 がヘッダーの中かファイルの外を指しています", "0x4"},
        {"first IFD past the end", firstIfdPastEnd, "header-offset", 1,
         "IFD offset 0x186a0 points into the header or past the end of the file",
         "IFD のオフセット 0x186a0 がヘッダーの中かファイルの外を指しています", "0x186a0", true},
        {"first IFD at the very end", firstIfdAtEnd, "header-offset", 1,
         "IFD offset 0xce points into the header or past the end of the file",
         "IFD のオフセット 0xce がヘッダーの中かファイルの外を指しています", "0xce", true},
        {"Exif pointer 0", exifPointerZero, "ifd-null", 0,
         "the pointer to a sub-IFD is 0",
         "サブディレクトリのポインタが 0 です"},
        {"next IFD past the end", nextIfdPastEnd, "ifd-outside", 1,
         "the IFD at offset 0x186a0 does not fit in the file",
         "オフセット 0x186a0 の IFD がファイルに収まりません", "0x186a0", true},
        {"second IFD without entries", secondIfdWithoutEntries, "ifd-empty", 1,
         "the IFD has no entries",
         "IFD にエントリがありません"},
        {"next IFD is itself", nextIfdIsItself, "ifd-loop", 1,
         "the IFD at offset 0x8 has been read already (a loop)",
         "オフセット 0x8 の IFD はすでに読んでいます (ループ)"},
        {"next IFD inside the first", nextIfdInsideFirst, "ifd-overlap", 1,
         "the IFD at offset 0x14 overlaps an IFD read before",
         "オフセット 0x14 の IFD がすでに読んだ IFD と重なっています"},
        {"IFD at an odd offset", ifdAtOddOffset, "ifd-misaligned", 0,
         "the IFD starts at an odd offset, not on a word boundary",
         "IFD が奇数のオフセットにあります"},
        {"tags out of order", tagsOutOfOrder, "tag-order", 1,
         "tag 256 comes after tag 257; entries must be in ascending tag order",
         "タグ 256 が前のタグ 257 より小さい"},
        {"Compression twice", compressionTwice, "tag-duplicate", 1,
         "tag 259 appears more than once in the IFD",
         "タグ 259 が IFD の中で重複しています"},
        {"unknown field type", unknownFieldType, "type-unknown", 0,
         "field type 14 is unknown",
         "型コード 14 は未知の型です"},
        {"description past the end", descriptionPastEnd, "value-outside", 1,
         "the value (offset 0x186a0, 10 bytes) does not fit in the file",
         "値 (オフセット 0x186a0, 10 バイト) がファイルに収まりません", "0x186a0", true},
        {"description at an odd offset", descriptionAtOddOffset, "value-misaligned", 0,
         "the value starts at odd offset 0xdb, not on a word boundary",
         "値が奇数のオフセット 0xdb にあります"},
        {"XResolution as LONG", xResolutionAsLong, "tag-type", 1,
         "field type 4 is not allowed for this tag",
         "型 4 はこのタグに許されていません", "0x76"},
        {"DateTime of 11 bytes", dateTimeOfElevenBytes, "tag-count", 1,
         "count 11 is not allowed for this tag (expected 20)",
         "個数 11 はこのタグに許されていません (20 個のはず)"},
        {"ImageWidth 0", widthZero, "value-range", 1,
         "value 0 is not allowed for this tag",
         "値 0 はこのタグに許されていません"},
        {"TileWidth 10", [] { return tilesOfWidth(10); }, "value-range", 1,
         "value 10 is not allowed for this tag",
         "値 10 はこのタグに許されていません"},
        {"TileWidth 24, a multiple of 8 only", [] { return tilesOfWidth(24); }, "value-range", 1,
         "value 24 is not allowed for this tag",
         "値 24 はこのタグに許されていません"},
        {"TileWidth 32", [] { return tilesOfWidth(32); }, "", 0},
        {"no ImageWidth", noImageWidth, "tag-missing", 1,
         "a tag the image needs is missing",
         "画像に必要なタグがありません", "0x8"},
        {"no PhotometricInterpretation", noPhotometric, "tag-missing", 0,
         "a tag the image needs is missing",
         "画像に必要なタグがありません"},
        {"one strip where two are needed", oneStripWhereTwoAreNeeded, "strip-count", 1,
         "the number of strips or tiles does not match (1 against 2)",
         "ストリップかタイルの数が合いません (1 個と 2 個)", "0x46"},
        {"strip past the end", stripPastEnd, "strip-outside", 1,
         "strip or tile 0 (33 bytes) does not fit in the file",
         "ストリップかタイル 0 (33 バイト) がファイルに収まりません", "0xae", true},
        {"strip of no bytes", stripOfNoBytes, "strip-empty", 0,
         "strip or tile 0 has a byte count of 0",
         "ストリップかタイル 0 のバイト数が 0 です"},
        {"strip shorter than its rows", stripShorterThanItsRows, "strip-short", 0,
         "uncompressed strip or tile 0 is 1 bytes short",
         "非圧縮のストリップかタイル 0 が 1 バイト足りません"},
        {"YCbCr, subsampled 2 x 2 by default", ycbcrDefaultSubsampling, "", 0},
        {"YCbCr 4 x 2, strip a byte short", ycbcrSubsampledStripShort, "strip-short", 0,
         "uncompressed strip or tile 0 is 1 bytes short",
         "非圧縮のストリップかタイル 0 が 1 バイト足りません"},
        {"description without NUL", descriptionWithoutNul, "ascii-unterminated", 0,
         "the ASCII value does not end with a NUL",
         "ASCII の値が NUL で終わっていません"},
        {"DocumentName of no bytes", documentNameOfNoBytes, "ascii-unterminated", 0,
         "the ASCII value does not end with a NUL",
         "ASCII の値が NUL で終わっていません"},
        {"private text without NUL", privateTextWithoutNul, "ascii-unterminated", 0,
         "the ASCII value does not end with a NUL",
         "ASCII の値が NUL で終わっていません"},
        {"DateTime with dashes", dateTimeWithDashes, "value-format", 0,
         "the value is not in the form YYYY:MM:DD HH:MM:SS",
         "値の形式が違います (YYYY:MM:DD HH:MM:SS のはず)"},
        {"DateTime unknown: blanks, colons kept", [] { return dateTimeOf("    :  :     :  :  "); }, "", 0},
        {"DateTime unknown: all blanks", [] { return dateTimeOf(std::string(19, ' ')); }, "", 0},
        {"DateTime with one digit blank", [] { return dateTimeOf("2024:01:02 10:11: 2"); }, "value-format", 0,
         "the value is not in the form YYYY:MM:DD HH:MM:SS",
         "値の形式が違います (YYYY:MM:DD HH:MM:SS のはず)"},
        {"JPEG stream past the end", jpegStreamPastEnd, "data-outside", 1,
         "the data the field points to (offset 0x64, 100,000 bytes) does not fit in the file",
         "指しているデータ (オフセット 0x64, 100,000 バイト) がファイルに収まりません", nullptr, true},
        {"strip over the IFD table", stripOverIfdTable, "data-overlap", 1,
         "32 bytes overlap another structure <> IFD0 strip 0 @0x8",
         "32 バイトがほかの構造と重なっています <> IFD0 strip 0 @0x8"},
        {"strip is the resolution value", stripIsResolutionValue, "data-overlap", 1,
         "8 bytes overlap another structure <> IFD0 XResolution(282) value @0x9e",
         "8 バイトがほかの構造と重なっています <> IFD0 XResolution(282) value @0x9e"},
        {"two strips partly overlapping", twoStripsPartlyOverlapping, "data-overlap", 1,
         "8 bytes overlap another structure <> IFD0 strip 0 @0xbe",
         "8 バイトがほかの構造と重なっています <> IFD0 strip 0 @0xbe"},
        {"resolutions share one value", resolutionsShareOneValue, "data-shared", 0,
         "8 bytes are shared with another field <> IFD0 XResolution(282) value @0x9e",
         "8 バイトをほかのフィールドと共有しています <> IFD0 XResolution(282) value @0x9e"},
        // The damage a broken transfer leaves. A 64 x 64 image: its IFD at 8, its
        // strip of 4096 bytes at 0xae, the file 4270 bytes long.
        {"strip cut short", [] { return cutShort(squareGray(64), 1000); }, "strip-outside", 1,
         "strip or tile 0 (4,096 bytes) does not fit in the file",
         "ストリップかタイル 0 (4,096 バイト) がファイルに収まりません", "0xae", true},
        {"a second copy appended", [] { return twice(squareGray(64)); }, "bytes-trailing", 0,
         "4,270 bytes of data follow the last structure (from offset 0x10ae)",
         "最後の構造の後に 4,270 バイトのデータがあります (オフセット 0x10ae から)", "0x10ae"},
        {"a tail of 1025 bytes", [] { return withTail(squareGray(64), 1025); }, "bytes-trailing", 0,
         "1,025 bytes of data follow the last structure (from offset 0x10ae)",
         "最後の構造の後に 1,025 バイトのデータがあります (オフセット 0x10ae から)"},
        {"a tail of 1024 bytes: padding", [] { return withTail(squareGray(64), 1024); }, "", 0},
        {"a tail of 1100 bytes, under 1% of the file", [] { return withTail(squareGray(400), 1100); }, "", 0},
        // Image data that does not decode; the decoder's reason ends the message.
        {"PackBits stream running out", packBitsRunningOut, "data-short", 1,
         "the stream of strip or tile 0 ends early: of the 32 bytes its rows need, 8 decode: "
         "PackBitsDecode: Not enough data for scanline 0",
         "ストリップかタイル 0 のデータが途中で終わっています (行に必要な 32 バイトのうち 8 バイトを復号): "
         "PackBitsDecode: Not enough data for scanline 0", "0xae"},
        {"Deflate of no stream", deflateOfNoStream, "data-corrupt", 1,
         "strip or tile 0 does not decode: of the 32 bytes its rows need, 0 decode before the fault: "
         "ZIPDecode: Decoding error at scanline 0",
         "ストリップかタイル 0 を復号できません (行に必要な 32 バイトのうち 0 バイトまで復号): "
         "ZIPDecode: Decoding error at scanline 0", "0xae"},
        {"JPEG 2000, which libtiff does not decode", jpeg2000Strip, "decode-unsupported", 0,
         "compression 34712 is not decoded here (1 strips or tiles not decoded)",
         "圧縮方式 34712 はここでは復号できません (ストリップかタイル 1 個を復号せず)"},
        // Sub-directories: SubIFDs, Exif, GPS and Interop.
        {"linked SubIFDs", [] { return subdirectories::listedSubIfds(Order::II, false, 2, true); }, "", 0},
        {"unlinked SubIFDs, BigTIFF", [] { return subdirectories::listedSubIfds(Order::MM, true, 3, false); }, "", 0},
        {"SubIFD is IFD0", subdirectories::subIfdIsIfd0, "ifd-loop", 1,
         "the IFD at offset 0x8 has been read already (a loop)",
         "オフセット 0x8 の IFD はすでに読んでいます (ループ)"},
        {"SubIFD's next is IFD0", subdirectories::subIfdNextIsIfd0, "ifd-loop", 1,
         "the IFD at offset 0x8 has been read already (a loop)",
         "オフセット 0x8 の IFD はすでに読んでいます (ループ)"},
        {"Exif, Interop and GPS", [] { return subdirectories::exifGpsInterop(Order::MM, false, 0); }, "", 0},
        {"Exif's next pointer is not followed",
         [] { return subdirectories::exifGpsInterop(Order::II, true, 99999999); }, "", 0},
        {"GPSVersionID of 3 bytes", subdirectories::gpsVersionOfThreeBytes, "tag-count", 1,
         "count 3 is not allowed for this tag (expected 4)",
         "個数 3 はこのタグに許されていません (4 個のはず)"},
        {"Exif pointer inside the header", subdirectories::exifPointerInsideHeader, "header-offset", 1,
         "IFD offset 0x4 points into the header or past the end of the file",
         "IFD のオフセット 0x4 がヘッダーの中かファイルの外を指しています", "0x4"},
        {"SubIFDs 32 deep", [] { return subdirectories::nestedSubIfds(32); }, "", 0},
        {"SubIFDs 33 deep", [] { return subdirectories::nestedSubIfds(33); }, "ifd-deep", 1,
         "sub-IFDs nested more than 32 levels deep are not read",
         "サブディレクトリの入れ子が 32 段を超えるため読みません"},
        // BigTIFF.
        {"sound BigTIFF", [] { return build(soundGray(Order::II, true)); }, "", 0},
        {"sound BigTIFF, MM", [] { return build(soundGray(Order::MM, true)); }, "", 0},
        {"BigTIFF, two strips as LONG8", bigtiff::twoStripsLong8, "", 0},
        {"BigTIFF IFD is its own next", bigtiff::nextIsItself, "ifd-loop", 1,
         "the IFD at offset 0x10 has been read already (a loop)",
         "オフセット 0x10 の IFD はすでに読んでいます (ループ)"},
        {"BigTIFF next IFD at 2^63", bigtiff::nextAtTwoToThe63, "ifd-outside", 1,
         "the IFD at offset 0x8000000000000000 does not fit in the file",
         "オフセット 0x8000000000000000 の IFD がファイルに収まりません", nullptr, true},
        {"BigTIFF IFD at an odd offset", bigtiff::ifdAtOddOffset, "ifd-misaligned", 0,
         "the IFD starts at an odd offset, not on a word boundary",
         "IFD が奇数のオフセットにあります"},
        {"BigTIFF offset size 4", bigtiff::headerOffsetSizeNot8, "not-tiff", 1,
         "not a TIFF header (the byte order mark or the version is wrong)",
         "TIFF のヘッダーではありません (バイトオーダーかバージョンが違います)"},
        {"BigTIFF header bytes 6-7 not 0", bigtiff::headerReservedNotZero, "not-tiff", 1,
         "not a TIFF header (the byte order mark or the version is wrong)",
         "TIFF のヘッダーではありません (バイトオーダーかバージョンが違います)"},
    };
    // One directory serves the whole table and every row writes the same f.tif, so both runs of a
    // row have to finish before the next row's write.
    TempDir dir;
    for (const DefectCase& c : cases) {
        // All rows share the checks below, so without the trace a failure would not tell which row
        // it came from.
        SCOPED_TRACE(c.defect);
        // A build without a decoder calls a compressed image decode-unsupported.
        if (!decoderBuilt() && (c.id == "data-corrupt" || c.id == "data-short")) continue;
        dir.write("f.tif", c.make());
        RunResult run = runCheckTool({"f.tif"}, dir.path);
        // The whole list is compared, in order, so an extra finding fails the row just as a
        // missing one does. For the strip cut short it is file-truncated, then strip-outside. The
        // report on that same file also has a bytes-unused line, as the test of the cut file
        // shows, and findingIds has to leave it out for the row to pass.
        std::vector<std::string> expected;
        if (c.cut) expected.push_back("file-truncated");
        if (!c.id.empty()) expected.push_back(c.id);
        EXPECT_EQ(findingIds(run.out), expected) << run.out;
        // A null offset means the row does not say where the finding points. It has to be tested
        // first, because appending a null pointer to a std::string is undefined.
        if (c.offset != nullptr) {
            // The space at the end closes the number: without it, an expected 0x4 would also be
            // found in 0x46. The ID in front ties the offset to this finding, so the offset of
            // file-truncated in the same report cannot satisfy it.
            EXPECT_NE(run.out.find(c.id + " @" + c.offset + " "), std::string::npos) << run.out;
        }
        EXPECT_EQ(run.status, c.status);
        // Findings belong in the report on stdout. Even a file that is no TIFF at all must leave
        // stderr empty.
        EXPECT_EQ(run.err, "");
        // A sound file has no message to look up, which also spares it the second run in Japanese.
        if (c.id.empty()) continue;
        EXPECT_EQ(messageOf(run.out, c.id), c.says) << run.out;
#ifndef _WIN32  // Windows takes the language of the user's interface, not LANG
        // The second run reads the f.tif already written. IDs and status are not compared again.
        // The ID has to be spelled the same in both languages, since messageOf searches the
        // Japanese report for it.
        EXPECT_EQ(messageOf(runInJapanese({"f.tif"}, dir.path).out, c.id), c.saysInJapanese);
#endif
    }
}

// A sound gray file with its fields set as given (tag, type, values).
struct PatchedField {
    uint16_t tag;
    uint16_t type;
    // The numbers as the field stores them, so a RATIONAL takes two, numerator then denominator:
    // {72, 0} is 72/0. For SHORT and LONG each number is one value, and the size of the list is
    // the field's count, as with the 768 zeros of a ColorMap.
    std::vector<uint64_t> values;
};

// One row of the second table: the fields to set in a sound file and the finding they should
// cause. It has no status and no Japanese text, because that test checks only the IDs, stderr and
// the English message.
struct PatchCase {
    const char* defect;
    std::vector<PatchedField> fields;
    std::string id;  // empty: no finding
    std::string says = "";
};

// Starts from a fresh sound image on each call, so no patch carries over to the next row. The
// fields are set before build lays out the file, so a longer value such as a ColorMap gets its
// place there.
Bytes patched(const std::vector<PatchedField>& fields) {
    CheckImage image = soundGray(Order::II, false);
    // The byte order has to be the one the image was made with, or the patched numbers would be
    // read with their bytes swapped. Rows also set tags the sound file lacks, such as the ColorMap
    // (320), so setEntry has to add entries as well as replace them.
    for (const PatchedField& field : fields) setEntry(image, numbers(Order::II, field.tag, field.type, field.values));
    return build(image);
}

// Coded fields with a value no reader knows, and fields that contradict each
// other: each patched copy of a sound file gives its one ID, or none where the
// values are allowed.
TEST(CheckFindings, EachPatchedFieldGivesItsId) {
    constexpr uint16_t kShort = 3, kLong = 4, kRational = 5;
    // The number is the one value at fault, in decimal: 3 for the pair {2, 3}, and 33 for 0x21.
    // For a RATIONAL the rows expect 0 both for 0/1 and for 72/0.
    auto range = [](uint64_t value) { return "value " + std::to_string(value) + " is not allowed for this tag"; };
    // value is not always a number stored in the field. ExtraSamples {2} is expected as
    // conflict(1, 277), where 1 is how many extra samples it lists, and a ColorMap is named by its
    // count. tag is the other field of the contradiction, which may be absent, like the ColorMap
    // (320) of a palette image.
    auto conflict = [](uint64_t value, uint16_t tag) {
        return "value " + std::to_string(value) + " contradicts tag " + std::to_string(tag) +
               " (its value, or its absence)";
    };
    // Rows set companion fields so that only the one fault is left. ExtraSamples 3 also gets two
    // samples of 8 bits and Compression 5, since uncompressed rows would then need 64 bytes
    // against the strip's 32 and add a second finding. Sample counts must add up: RGB needs 3 and
    // one extra makes 4, so RGBA passes and three samples with one extra do not. A ColorMap holds
    // 3 * 2^bits numbers: 768 for 8 bits, so the 48 of a 16-colour map conflict with tag 258.
    const PatchCase cases[] = {
        {"Compression 99", {{259, kShort, {99}}}, "value-range", range(99)},
        {"Compression 50000 (ZSTD)", {{259, kShort, {50000}}}, ""},
        {"PhotometricInterpretation 99", {{262, kShort, {99}}}, "value-range", range(99)},
        {"PhotometricInterpretation 0 (white is zero)", {{262, kShort, {0}}}, ""},
        {"ResolutionUnit 7", {{296, kShort, {7}}}, "value-range", range(7)},
        {"ResolutionUnit 3", {{296, kShort, {3}}}, ""},
        {"Orientation 9", {{274, kShort, {9}}}, "value-range", range(9)},
        {"Orientation 0", {{274, kShort, {0}}}, "value-range", range(0)},
        {"Orientation 8", {{274, kShort, {8}}}, ""},
        {"PlanarConfiguration 3", {{284, kShort, {3}}}, "value-range", range(3)},
        {"Predictor 7", {{317, kShort, {7}}}, "value-range", range(7)},
        {"Predictor 2", {{317, kShort, {2}}}, ""},
        {"XResolution 0", {{282, kRational, {0, 1}}}, "value-range", range(0)},
        {"YResolution 72/0", {{283, kRational, {72, 0}}}, "value-range", range(0)},
        {"FillOrder 3", {{266, kShort, {3}}}, "value-range", range(3)},
        {"SampleFormat 7", {{339, kShort, {7}}}, "value-range", range(7)},
        {"SampleFormat 4 (void)", {{339, kShort, {4}}}, ""},
        {"Threshholding 4", {{263, kShort, {4}}}, "value-range", range(4)},
        {"YCbCrPositioning 3", {{531, kShort, {3}}}, "value-range", range(3)},
        {"YCbCrSubSampling 2 x 3", {{530, kShort, {2, 3}}}, "value-range", range(3)},
        {"InkSet 0", {{332, kShort, {0}}}, "value-range", range(0)},
        {"SubfileType 4", {{255, kShort, {4}}}, "value-range", range(4)},
        {"NewSubfileType with bit 5", {{254, kLong, {0x21}}}, "value-range", range(0x21)},
        {"NewSubfileType reduced page mask", {{254, kLong, {0x7}}}, ""},
        {"GrayResponseUnit 6", {{290, kShort, {6}}}, "value-range", range(6)},
        {"ExtraSamples 3", {{259, kShort, {5}}, {277, kShort, {2}}, {258, kShort, {8, 8}}, {338, kShort, {3}}},
         "value-range", range(3)},
        // Fields that contradict each other. A compression other than none
        // keeps the strip's size out of it where the samples change.
        {"RGB with one sample", {{262, kShort, {2}}}, "field-conflict", conflict(2, 277)},
        {"ExtraSamples naming a sample that does not exist", {{338, kShort, {2}}}, "field-conflict",
         conflict(1, 277)},
        {"RGB of three samples, one of them extra",
         {{258, kShort, {8, 8, 8}}, {259, kShort, {5}}, {262, kShort, {2}}, {277, kShort, {3}}, {338, kShort, {2}}},
         "field-conflict", conflict(2, 277)},
        {"RGBA",
         {{258, kShort, {8, 8, 8, 8}}, {259, kShort, {5}}, {262, kShort, {2}}, {277, kShort, {4}}, {338, kShort, {2}}},
         ""},
        {"gray and alpha", {{258, kShort, {8, 8}}, {259, kShort, {5}}, {277, kShort, {2}}, {338, kShort, {1}}}, ""},
        {"L*a*b* of L alone", {{262, kShort, {8}}}, ""},
        {"palette without a ColorMap", {{262, kShort, {3}}}, "field-conflict", conflict(3, 320)},
        {"palette of 8 bits", {{262, kShort, {3}}, {320, kShort, std::vector<uint64_t>(768, 0)}}, ""},
        {"ColorMap of 16 colours for 8 bits", {{262, kShort, {3}}, {320, kShort, std::vector<uint64_t>(48, 0)}},
         "field-conflict", conflict(48, 258)},
        {"ColorMap on a gray image", {{320, kShort, std::vector<uint64_t>(768, 0)}}, "field-conflict",
         conflict(768, 262)},
        {"Predictor 3 on integers", {{259, kShort, {5}}, {317, kShort, {3}}}, "field-conflict", conflict(3, 339)},
        {"Predictor 3 on floats", {{258, kShort, {32}}, {259, kShort, {5}}, {317, kShort, {3}}, {339, kShort, {3}}},
         ""},
        {"Predictor 2 on 4 bits", {{258, kShort, {4}}, {259, kShort, {5}}, {317, kShort, {2}}}, "field-conflict",
         conflict(2, 258)},
        {"G4 on 8 bits", {{259, kShort, {4}}}, "field-conflict", conflict(4, 258)},
        {"G4 on two samples of 1 bit",
         {{258, kShort, {1, 1}}, {259, kShort, {4}}, {277, kShort, {2}}, {338, kShort, {0}}}, "field-conflict",
         conflict(4, 277)},
        {"G4 on 1 bit", {{258, kShort, {1}}, {259, kShort, {4}}}, ""},
        {"JPEG of 16 bits", {{258, kShort, {16}}, {259, kShort, {7}}}, "field-conflict", conflict(7, 258)},
        {"JPEG of 12 bits", {{258, kShort, {12}}, {259, kShort, {7}}}, ""},
        {"TileWidth without TileLength", {{322, kShort, {16}}}, "field-conflict", conflict(16, 323)},
        {"TileLength without TileWidth", {{323, kShort, {32}}}, "field-conflict", conflict(32, 322)},
        {"YCbCr of 8, 8 and 4 bits",
         {{258, kShort, {8, 8, 4}}, {259, kShort, {5}}, {262, kShort, {6}}, {277, kShort, {3}}},
         "field-conflict", conflict(4, 262)},
        {"RGB of 5, 6 and 5 bits",
         {{258, kShort, {5, 6, 5}}, {259, kShort, {5}}, {262, kShort, {2}}, {277, kShort, {3}}}, ""},
    };
    TempDir dir;
    for (const PatchCase& c : cases) {
        SCOPED_TRACE(c.defect);
        dir.write("f.tif", patched(c.fields));
        // The strip keeps the bytes of the file patched, which do not code the
        // image the new fields describe: the fields alone are judged here.
        RunResult run = runCheckTool({"--no-decode", "f.tif"}, dir.path);
        // At most one ID, with no file-truncated to allow for: the patches change fields and do
        // not cut the file. An allowed value has to leave the list empty.
        std::vector<std::string> expected;
        if (!c.id.empty()) expected.push_back(c.id);
        EXPECT_EQ(findingIds(run.out), expected) << run.out;
        EXPECT_EQ(run.err, "");
        if (!c.id.empty()) {
            // Many rows share the ID field-conflict or value-range, so it is the numbers in the
            // message that show the right field was judged.
            EXPECT_EQ(messageOf(run.out, c.id), c.says) << run.out;
        }
    }
}

// A file cut short is named so first, with its size and the size its
// structures need; what the cut breaks follows, each where it lies, and the
// part of the strip left is not data appended.
TEST(CheckFindings, ACutFileIsNamedTruncatedFirst) {
    TempDir dir;
    // The sound file has 4270 bytes: 174 (0xae) up to the strip and 4096 of strip. Taking 1000 off
    // leaves 3270, which is 0xcc6, and of the strip 3270 - 174 = 3096 bytes.
    dir.write("f.tif", cutShort(squareGray(64), 1000));
    // The tool runs inside the directory and gets the bare name, so the report's lines start with
    // "f.tif: " and can be compared whole, with no temporary path in them.
    RunResult run = runCheckTool({"f.tif"}, dir.path);
    // The full text fixes the order too: file-truncated comes first although its offset 0xcc6 lies
    // beyond the strip's 0xae. The 3,096 bytes left count as unused because the strip's claim does
    // not fit in the file. That line is an info, which the verdict counts apart from errors and
    // warnings.
    EXPECT_EQ(run.out, "f.tif: error file-truncated @0xcc6 - - the file is truncated: it is 3,270 bytes long, its "
                       "structures need 4,270\n"
                       "f.tif: error strip-outside @0xae IFD0 StripOffsets(273) strip or tile 0 (4,096 bytes) does "
                       "not fit in the file\n"
                       "f.tif: info bytes-unused @0xae - - 3,096 bytes that nothing refers to\n"
                       "f.tif: verdict=errors errors=2 warnings=0 infos=1\n"
                       "total: 1 files, 0 ok, 0 with warnings, 1 with errors, 0 unreadable; "
                       "IDs in most files: strip-outside=1, file-truncated=1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    // JSON is read by programs: its messages keep their numbers plain.
    const std::string json = runCheckTool({"--json", "f.tif"}, dir.path).out;
    // The pattern runs from the key to the closing quote, so the whole message has to match, while
    // the rest of the JSON is left open. The text report writes the same sizes as 3,270 and 4,270.
    EXPECT_NE(json.find("\"message\":\"the file is truncated: it is 3270 bytes long, its structures need 4270\""),
              std::string::npos) << json;
}

// BitsPerSample of the wrong type is still how readers size the strip: LONG8
// values that sum past 2^64 need more bytes than any file holds, and do not
// wrap round to the 8 bits of a gray pixel that the strip would fit.
TEST(CheckFindings, BitsPerSampleSummingPast2To64LeaveTheStripShort) {
    TempDir dir;
    // The file has two faults on purpose: the field's type, which is reported, and its values,
    // which still have to go into the size of the strip afterwards.
    dir.write("f.tif", bigtiff::bitsPerSampleSummingPast2To64());
    RunResult run = runCheckTool({"f.tif"}, dir.path);
    // BigTIFF entries take 20 bytes and start at 16 + 8 = 24, so BitsPerSample, the third, is at
    // 24 + 2 * 20 = 64, or 0x40. The shortfall, 9,223,372,036,854,775,776, is 2^63 less 32. If the
    // sum wrapped round to 8 bits, the strip would fit and the strip-short line would be gone. The
    // total counts the file once, under errors, so it shows 0 with warnings although the verdict
    // has one.
    EXPECT_EQ(run.out, "f.tif: error tag-type @0x40 IFD0 BitsPerSample(258) field type 16 is not allowed for this tag\n"
                       "f.tif: warning strip-short @0x128 IFD0 StripOffsets(273) uncompressed strip or tile 0 is "
                       "9,223,372,036,854,775,776 bytes short\n"
                       "f.tif: verdict=errors errors=1 warnings=1 infos=0\n"
                       "total: 1 files, 0 ok, 0 with warnings, 1 with errors, 0 unreadable; "
                       "IDs in most files: tag-type=1, strip-short=1\n");
    // The one error decides the status. The strip-short warning alone would leave it at 0, as the
    // strip-short rows of the first table show.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
}

}  // namespace
