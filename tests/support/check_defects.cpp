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

}  // namespace defects
