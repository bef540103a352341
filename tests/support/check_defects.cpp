/*
 * Makes small TIFF files in memory, for the most part by taking the sound gray image from
 * soundGray, changing a few entries or fields and handing it to build, which lays out the bytes.
 * Defects that lie in the header's own bytes are patched into the finished file instead. Where an
 * entry has to hold an offset that depends on the layout, it is first set to a placeholder of the
 * same type and count, the layout is measured, and then the real offset is set. The functions
 * share no state, so they can be called in any order.
 */
#include "support/check_defects.h"

namespace defects {

namespace {

constexpr uint16_t kShort = 3, kLong = 4, kRational = 5;
constexpr Order II = Order::II, MM = Order::MM;

}  // namespace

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

Bytes firstIfdAtEnd() {
    CheckImage image = soundGray(II, false);
    // The size is measured before firstIfd changes. The offset field has a fixed width, so the
    // second build is just as long and the offset names the first byte after it.
    image.firstIfd = build(image).size();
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
    // The empty table goes where the file ends so far. Filling in next afterwards moves nothing,
    // because the pointer has its place in the first table even when it is 0.
    image.next = build(image).size();
    image.extra.push_back({image.next, ifdTable(MM, false, {}, 0)});
    return build(image);
}

Bytes nextIfdIsItself() {
    CheckImage image = soundGray(II, false);
    // 8 is the offset right after the classic header, where the first IFD begins.
    image.next = 8;
    return build(image);
}

Bytes nextIfdInsideFirst() {
    CheckImage image = soundGray(II, false);
    // The table starts at 8 with a 2-byte count, so its first 12-byte entry covers bytes 10 to 21
    // and offset 20 falls inside that entry.
    image.next = 20;
    return build(image);
}

Bytes ifdAtOddOffset() {
    CheckImage image = soundGray(II, false);
    // The classic header ends at 8, so 9 leaves a gap of one byte and breaks the rule that an IFD
    // begins on a word boundary.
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
    // setEntry would replace the Compression entry already there, so the second one is inserted
    // into the vector directly. The index has to put it next to the first: elsewhere the tags
    // would be out of order as well, a second defect.
    image.entries.insert(image.entries.begin() + 4, numbers(MM, 259, kShort, {1}));
    return build(image);
}

Bytes unknownFieldType() {
    CheckImage image = soundGray(II, false);
    // Type 14 lies in the gap between IFD (13) and the BigTIFF types (16 to 18).
    setEntry(image, CheckEntry{65000, 14, 1, {}, 0});
    return build(image);
}

Bytes descriptionPastEnd() {
    CheckImage image = soundGray(II, false);
    // Ten ASCII bytes do not fit the 4-byte value field, so the field is read as an offset, here
    // 100000.
    setEntry(image, pointing(270, 2, 10, 100000));
    return build(image);
}

Bytes descriptionAtOddOffset() {
    CheckImage image = soundGray(II, false);
    // The placeholder makes the measured size include this entry. Nine bytes are too many for the
    // value field, so what is set here counts as an offset.
    setEntry(image, pointing(270, 2, 9, 0));
    // One byte past the end is odd as long as the built file has an even size.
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
    // Ten characters and the NUL make 11 bytes, where a DateTime has 20.
    setEntry(image, text(306, "2024:01:02"));
    return build(image);
}

Bytes widthZero() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 256, kShort, {0}));
    return build(image);
}

// Tiles whose offsets sit in the strip tags are read as tiles, as libtiff does.
Bytes tilesOfWidth(uint16_t width) {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 322, kShort, {width}));
    setEntry(image, numbers(II, 323, kShort, {16}));
    // The byte count and the data grow together, so a bad width stays the sole defect: width 16
    // gives 256 bytes for the tile. The unsigned factor keeps the largest product, 65535 x 16,
    // well in range.
    setEntry(image, numbers(II, 279, kLong, {width * 16u}));
    image.strip = Bytes(width * 16u, 0);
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
    // Four rows at 2 rows per strip need two strips, while the offsets and byte counts still list
    // one.
    setEntry(image, numbers(II, 278, kShort, {2}));
    return build(image);
}

Bytes stripPastEnd() {
    CheckImage image = soundGray(II, false);
    // The strip has 32 bytes and ends the file, so a count of 33 reaches exactly one byte too far.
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
    // 8 x 4 pixels of one byte need 32 bytes, so the strip is one byte short.
    setEntry(image, numbers(MM, 279, kLong, {31}));
    return build(image);
}

namespace {

// An 8 x 4 YCbCr image without YCbCrSubSampling: chroma is halved both ways
// by default, so its uncompressed strip needs 8 blocks of 4 + 2 bytes.
CheckImage ycbcrOfStrip(uint64_t stripBytes) {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 258, kShort, {8, 8, 8}));
    setEntry(image, numbers(II, 262, kShort, {6}));
    setEntry(image, numbers(II, 277, kShort, {3}));
    // The count and the data come from the same number, so a strip that is too small for the image
    // still lies wholly within the file.
    setEntry(image, numbers(II, 279, kLong, {stripBytes}));
    image.strip = Bytes(stripBytes, 0x80);
    return image;
}

}  // namespace

// 8 blocks of 6 bytes are 48, exactly enough. A reader that ignored the default subsampling would
// expect 8 x 4 x 3 = 96 bytes and call this strip short.
Bytes ycbcrDefaultSubsampling() { return build(ycbcrOfStrip(48)); }

// 7 x 3 pixels subsampled 4 x 2: 2 x 2 blocks of 8 + 2 bytes are needed, 39 given.
Bytes ycbcrSubsampledStripShort() {
    // Partial blocks count as whole ones: 7 / 4 and 3 / 2 both round up to 2, so 4 blocks of 10
    // bytes need 40, one more than given.
    CheckImage image = ycbcrOfStrip(39);
    setEntry(image, numbers(II, 256, kShort, {7}));
    setEntry(image, numbers(II, 257, kShort, {3}));
    setEntry(image, numbers(II, 278, kShort, {3}));
    setEntry(image, numbers(II, 530, kShort, {4, 2}));
    return build(image);
}

Bytes descriptionWithoutNul() {
    CheckImage image = soundGray(II, false);
    setEntry(image, text(270, "scanner", false));
    return build(image);
}

Bytes documentNameOfNoBytes() {
    CheckImage image = soundGray(II, false);
    // The type is ASCII and the count 0, so there is not even a NUL.
    setEntry(image, CheckEntry{269, 2, 0, {}, 0});
    return build(image);
}

// A private tag no table knows, its text still without the NUL.
Bytes privateTextWithoutNul() {
    CheckImage image = soundGray(II, false);
    setEntry(image, text(65000, "scanner", false));
    return build(image);
}

// The length of 19 characters is right, so nothing but the separators in the date differs from the
// 2024:01:02 form.
Bytes dateTimeWithDashes() { return dateTimeOf("2024-01-02 10:11:12"); }

Bytes dateTimeOf(const std::string& value) {
    CheckImage image = soundGray(II, false);
    setEntry(image, text(306, value));
    return build(image);
}

Bytes jpegStreamPastEnd() {
    CheckImage image = soundGray(II, false);
    // The start is a small offset and the length is what goes wrong: the stream would end at
    // 100100.
    setEntry(image, numbers(II, 513, kLong, {100}));
    setEntry(image, numbers(II, 514, kLong, {100000}));
    return build(image);
}

Bytes stripOverIfdTable() {
    CheckImage image = soundGray(II, false);
    // 8 is where the IFD starts, so the 32 bytes of the strip cover offsets 8 to 39: the entry
    // count, two entries and half of the third.
    setEntry(image, pointing(273, kLong, 1, 8));
    return build(image);
}

// An 8 x 1 image whose one strip is exactly the XResolution value.
Bytes stripIsResolutionValue() {
    CheckImage image = soundGray(II, false);
    // One row of 8 gray pixels takes 8 bytes, the size of one RATIONAL value.
    setEntry(image, numbers(II, 257, kShort, {1}));
    setEntry(image, numbers(II, 278, kShort, {1}));
    setEntry(image, numbers(II, 279, kLong, {8}));
    // The two resolution values, 8 bytes each, lie right before the strip with XResolution first,
    // hence 16 bytes back. This must be measured after the entries above are set and before the
    // strip is emptied.
    uint64_t xResolution = stripStart(image) - 16;
    setEntry(image, pointing(273, kLong, 1, xResolution));
    image.strip.clear();
    return build(image);
}

Bytes resolutionsShareOneValue() {
    CheckImage image = soundGray(MM, false);
    // With YResolution turned into a bare offset, its own 8 bytes are no longer laid out.
    // XResolution is then the last value before the strip, 8 bytes back and not 16.
    setEntry(image, pointing(283, kRational, 1, 0));
    uint64_t xResolution = stripStart(image) - 8;
    setEntry(image, pointing(283, kRational, 1, xResolution));
    return build(image);
}

Bytes twoStripsPartlyOverlapping() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 278, kShort, {2}));
    // Two LONG values take 8 bytes and so lie outside the entry, which moves the strip. The
    // placeholders must therefore number two before stripStart is asked.
    setEntry(image, numbers(II, 273, kLong, {0, 0}));
    setEntry(image, numbers(II, 279, kLong, {16, 16}));
    uint64_t strip = stripStart(image);
    // The strips cover bytes 0 to 15 and 8 to 23 of the data: they share 8 bytes, and 24 bytes
    // hold both.
    setEntry(image, numbers(II, 273, kLong, {strip, strip + 8}));
    image.strip = Bytes(24, 0);
    return build(image);
}

Bytes squareGray(uint16_t side) {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 256, kShort, {side}));
    setEntry(image, numbers(II, 257, kShort, {side}));
    setEntry(image, numbers(II, 278, kShort, {side}));
    // Widened before multiplying, since two uint16_t values would be multiplied as int and 65535 x
    // 65535 does not fit there. That largest product still fits a LONG.
    setEntry(image, numbers(II, 279, kLong, {uint64_t{side} * side}));
    image.strip = Bytes(size_t{side} * side, 0x80);
    return build(image);
}

Bytes packBitsRunningOut() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 259, kShort, {32773}));
    setEntry(image, numbers(II, 279, kLong, {16}));
    // The zeros work in pairs: a control byte of 0, meaning copy one byte, and then the byte to
    // copy.
    image.strip = Bytes(16, 0);
    return build(image);
}

Bytes deflateOfNoStream() {
    CheckImage image = soundGray(II, false);
    // The strip keeps its 0x80 bytes. A zlib stream has method 8 in the low four bits of its first
    // byte, where 0x80 has 0.
    setEntry(image, numbers(II, 259, kShort, {8}));
    return build(image);
}

Bytes jpeg2000Strip() {
    CheckImage image = soundGray(II, false);
    setEntry(image, numbers(II, 259, kShort, {34712}));
    return build(image);
}

Bytes withTail(Bytes file, size_t n, uint8_t fill) {
    file.insert(file.end(), n, fill);
    return file;
}

Bytes twice(Bytes file) {
    // A vector must not be given iterators into itself to insert, because growing it may
    // invalidate them.
    Bytes copy = file;
    file.insert(file.end(), copy.begin(), copy.end());
    return file;
}

Bytes cutShort(Bytes file, size_t n) {
    // n must not exceed the file's size, as the subtraction is unsigned and would wrap.
    file.resize(file.size() - n);
    return file;
}


namespace subdirectories {

namespace {

constexpr uint16_t kIfd = 13, kIfd8 = 18, kByte = 1, kUndefined = 7;

// Rounds up to the next even offset, where an IFD may begin: 9 becomes 10 and 10 stays 10.
uint64_t even(uint64_t offset) {
    return (offset + 1) / 2 * 2;
}

uint16_t pointerType(bool big) {
    return big ? kIfd8 : kIfd;
}

// IFD0 with an entry pointing at pieces placed after it: the entry is set
// twice, first with placeholder values of the same count, so that the file's
// layout is known before the real offsets are.
struct Parent {
    CheckImage image;
    uint64_t end = 0;  // where the pieces begin
};

// The returned image still holds the placeholder. The caller must set the entry again with the
// same type and count, or the pieces would no longer begin at end.
Parent parentWith(CheckImage image, CheckEntry placeholder) {
    setEntry(image, placeholder);
    return {image, even(build(image).size())};
}

}  // namespace

// Works in two passes, because a linked SubIFD needs the offset of the one after it. The first
// pass measures the pieces and assigns the offsets; the second builds them again with their next
// pointers. Setting next does not change a piece's size, so the offsets stay right.
Bytes listedSubIfds(Order order, bool big, unsigned count, bool linked) {
    std::vector<uint64_t> placeholder(count, 0);
    // The count matters for the layout: one classic pointer of 4 bytes fits in the entry, while
    // two take 8 bytes and lie outside it.
    Parent parent = parentWith(soundGray(order, big), numbers(order, 330, pointerType(big), placeholder));
    std::vector<uint64_t> offsets;
    uint64_t at = parent.end;
    for (unsigned k = 0; k < count; ++k) {
        CheckImage sub = soundGray(order, big);
        sub.ifdAt = at;
        offsets.push_back(at);
        at = even(at + ifdPiece(sub).bytes.size());
    }
    for (unsigned k = 0; k < count; ++k) {
        CheckImage sub = soundGray(order, big);
        sub.ifdAt = offsets[k];
        // The last SubIFD gets 0, which ends the chain.
        sub.next = linked && k + 1 < count ? offsets[k + 1] : 0;
        parent.image.extra.push_back(ifdPiece(sub));
    }
    setEntry(parent.image, numbers(order, 330, pointerType(big), offsets));
    return build(parent.image);
}

Bytes subIfdIsIfd0() {
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, numbers(Order::II, 330, kIfd, {ifdStart(image)}));
    return build(image);
}

Bytes subIfdNextIsIfd0() {
    Parent parent = parentWith(soundGray(Order::MM, false), numbers(Order::MM, 330, kIfd, {0}));
    CheckImage sub = soundGray(Order::MM, false);
    sub.ifdAt = parent.end;
    // Closes a loop over two kinds of link: IFD0 reaches the SubIFD by its entry, and the SubIFD
    // leads back by its next pointer.
    sub.next = ifdStart(parent.image);
    parent.image.extra.push_back(ifdPiece(sub));
    setEntry(parent.image, numbers(Order::MM, 330, kIfd, {parent.end}));
    return build(parent.image);
}

// Places the Exif, Interop and GPS tables one after another behind IFD0. Both pointers are set to
// 0 first, so that the measured end already counts their entries. The values in the three tables
// take at most 4 bytes and fit in their entries, so a table's size is all the room it needs.
Bytes exifGpsInterop(Order order, bool big, uint64_t exifNext) {
    CheckImage image = soundGray(order, big);
    setEntry(image, pointing(34665, kLong, 1, 0));
    Parent parent = parentWith(image, pointing(34853, kLong, 1, 0));
    uint64_t exifAt = parent.end;
    auto exif = [&](uint64_t interopAt) {
        return ifdTable(order, big,
                        {CheckEntry{36864, kUndefined, 4, Bytes{'0', '2', '3', '0'}, std::nullopt},
                         numbers(order, 40961, kShort, {1}), pointing(40965, kLong, 1, interopAt)},
                        exifNext);
    };
    // exif(0) serves to measure: the Interop pointer sits inside its entry, so the table built
    // with the real offset has the same size.
    uint64_t interopAt = even(exifAt + exif(0).size());
    Bytes interop = ifdTable(order, big, {text(1, "R98"), CheckEntry{2, kUndefined, 4, Bytes{'0', '1', '0', '0'}, std::nullopt}}, 0);
    uint64_t gpsAt = even(interopAt + interop.size());
    Bytes gps = ifdTable(order, big, {numbers(order, 0, kByte, {2, 3, 0, 0}), text(1, "N")}, 0);
    parent.image.extra = {{exifAt, exif(interopAt)}, {interopAt, interop}, {gpsAt, gps}};
    setEntry(parent.image, pointing(34665, kLong, 1, exifAt));
    setEntry(parent.image, pointing(34853, kLong, 1, gpsAt));
    return build(parent.image);
}

Bytes gpsVersionOfThreeBytes() {
    Parent parent = parentWith(soundGray(Order::II, true), pointing(34853, kIfd8, 1, 0));
    Bytes gps = ifdTable(Order::II, true, {numbers(Order::II, 0, kByte, {2, 3, 0})}, 0);
    parent.image.extra = {{parent.end, gps}};
    setEntry(parent.image, pointing(34853, kIfd8, 1, parent.end));
    return build(parent.image);
}

Bytes exifPointerInsideHeader() {
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, pointing(34665, kLong, 1, 4));
    return build(image);
}

Bytes nestedSubIfds(unsigned levels) {
    // Every image but the last has a SubIFDs entry: one inline BigTIFF value.
    auto image = [&](unsigned level, uint64_t at, uint64_t child) {
        CheckImage sub = soundGray(Order::II, true);
        sub.ifdAt = at;
        if (level < levels) setEntry(sub, numbers(Order::II, 330, kIfd8, {child}));
        return sub;
    };
    // The images that have a SubIFDs entry are equal in size, so one measurement places them all:
    // level k begins at 16 + k x size. The last image lacks the entry and may be smaller, but
    // nothing comes after it.
    uint64_t size = ifdPiece(image(0, 16, 0)).bytes.size();
    CheckImage top = image(0, 16, 16 + size);
    for (unsigned level = 1; level <= levels; ++level) {
        uint64_t at = 16 + level * size;
        // The child's offset passed for the last level is dropped by the lambda, so no pointer
        // leads past the deepest image.
        top.extra.push_back(ifdPiece(image(level, at, at + size)));
    }
    return build(top);
}

}  // namespace subdirectories

namespace bigtiff {

namespace {

constexpr uint16_t kLong8 = 16;

}  // namespace

Bytes nextIsItself() {
    // The BigTIFF header takes 16 bytes, and the first IFD begins right after it.
    CheckImage image = soundGray(Order::MM, true);
    image.next = 16;
    return build(image);
}

Bytes nextAtTwoToThe63() {
    CheckImage image = soundGray(Order::II, true);
    // The smallest offset that no longer fits a signed 64-bit integer; a reader that converted it
    // would get a negative number.
    image.next = uint64_t{1} << 63;
    return build(image);
}

Bytes ifdAtOddOffset() {
    CheckImage image = soundGray(Order::II, true);
    image.ifdAt = 17;
    return build(image);
}

Bytes headerOffsetSizeNot8() {
    Bytes file = build(soundGray(Order::II, true));
    // Bytes 4 and 5 hold the offset size, low byte first in this order, so the field now says 4.
    file[4] = 4;
    return file;
}

Bytes bitsPerSampleSummingPast2To64() {
    CheckImage image = soundGray(Order::II, true);
    // The strip and its byte count stay those of the gray image. A wrapped sum of 8 bits per pixel
    // would ask for 8 x 4 x 8 / 8 = 32 bytes, just what is there.
    setEntry(image, numbers(Order::II, 258, kLong8, {uint64_t{1} << 63, (uint64_t{1} << 63) - 8, 16}));
    setEntry(image, numbers(Order::II, 262, kShort, {2}));
    setEntry(image, numbers(Order::II, 277, kShort, {3}));
    return build(image);
}

Bytes headerReservedNotZero() {
    Bytes file = build(soundGray(Order::II, true));
    file[6] = 1;
    return file;
}

Bytes twoStripsLong8() {
    CheckImage image = soundGray(Order::MM, true);
    setEntry(image, numbers(Order::MM, 278, kShort, {2}));
    // Two LONG8 values take 16 bytes, more than the 8-byte value field. They are set as
    // placeholders first because they push the strip back.
    setEntry(image, numbers(Order::MM, 273, kLong8, {0, 0}));
    setEntry(image, numbers(Order::MM, 279, kLong8, {16, 16}));
    uint64_t strip = stripStart(image);
    setEntry(image, numbers(Order::MM, 273, kLong8, {strip, strip + 16}));
    return build(image);
}

}  // namespace bigtiff

}  // namespace defects
