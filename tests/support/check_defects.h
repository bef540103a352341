// Small files with exactly one defect each, for pagelens-check's tests: each
// function is named after what is wrong with its file.
#pragma once

#include "support/check_builder.h"

namespace defects {

Bytes soundFile();
Bytes noByteOrderMark();
Bytes firstIfdInsideHeader();
Bytes firstIfdPastEnd();
// The first IFD offset is the file's size: not one byte of the IFD is there.
Bytes firstIfdAtEnd();
Bytes exifPointerZero();
Bytes nextIfdPastEnd();
Bytes secondIfdWithoutEntries();
Bytes nextIfdIsItself();
Bytes nextIfdInsideFirst();
Bytes ifdAtOddOffset();
Bytes tagsOutOfOrder();
Bytes compressionTwice();
Bytes unknownFieldType();
Bytes descriptionPastEnd();
Bytes descriptionAtOddOffset();
Bytes xResolutionAsLong();
Bytes dateTimeOfElevenBytes();
Bytes widthZero();
// An 8 x 4 image in one tile of width x 16 pixels, all its bytes given.
Bytes tilesOfWidth(uint16_t width);
Bytes noImageWidth();
Bytes noPhotometric();
Bytes oneStripWhereTwoAreNeeded();
Bytes stripPastEnd();
Bytes stripOfNoBytes();
Bytes stripShorterThanItsRows();
Bytes ycbcrDefaultSubsampling();
Bytes ycbcrSubsampledStripShort();
Bytes descriptionWithoutNul();
Bytes documentNameOfNoBytes();
Bytes privateTextWithoutNul();
Bytes dateTimeWithDashes();
// A DateTime of the given 19 characters and its NUL.
Bytes dateTimeOf(const std::string& text);
Bytes jpegStreamPastEnd();
Bytes stripOverIfdTable();
Bytes stripIsResolutionValue();
Bytes resolutionsShareOneValue();
Bytes twoStripsPartlyOverlapping();
// A gray image of side x side pixels in one uncompressed strip.
Bytes squareGray(uint16_t side);
// The file with n more bytes of value fill after it.
Bytes withTail(Bytes file, size_t n, uint8_t fill = 0);
// The file and a copy of it after it, as an append left it.
Bytes twice(Bytes file);
// The file as a broken download leaves it: its last n bytes missing.
Bytes cutShort(Bytes file, size_t n);
// The 8 x 4 gray image coded as PackBits in 16 bytes, each a literal of one
// byte: 8 of its 32 bytes decode before the stream ends.
Bytes packBitsRunningOut();
// The strip of 0x80 bytes called Deflate: no zlib stream.
Bytes deflateOfNoStream();
// The strip called JPEG 2000 (34712), which libtiff has no codec for.
Bytes jpeg2000Strip();


namespace subdirectories {

// IFD0 with SubIFDs listing count sound images after it; linked: each SubIFD's
// next pointer names the next one listed, as libtiff writes them.
Bytes listedSubIfds(Order order, bool big, unsigned count, bool linked);
// IFD0's SubIFDs entry points at IFD0 itself.
Bytes subIfdIsIfd0();
// The one SubIFD's next pointer leads back to IFD0.
Bytes subIfdNextIsIfd0();
// Exif (with Interop) and GPS directories; exifNext is the Exif IFD's next
// pointer, which is not followed.
Bytes exifGpsInterop(Order order, bool big, uint64_t exifNext);
// A GPS directory whose GPSVersionID has 3 bytes, not 4.
Bytes gpsVersionOfThreeBytes();
// The Exif pointer names offset 4, inside the header.
Bytes exifPointerInsideHeader();
// Each image has one SubIFD, levels deep.
Bytes nestedSubIfds(unsigned levels);

}  // namespace subdirectories

namespace bigtiff {

Bytes nextIsItself();
Bytes nextAtTwoToThe63();
Bytes ifdAtOddOffset();
Bytes headerOffsetSizeNot8();
// Bytes 6 and 7 of the header, which must be 0, are 1.
Bytes headerReservedNotZero();
// Two strips, their offsets and byte counts as LONG8 values out of line.
Bytes twoStripsLong8();
// Three RGB samples whose LONG8 BitsPerSample values sum to 2^64 + 8: a sum that
// wrapped would make the 32-byte strip of 8 x 4 pixels look exactly right.
Bytes bitsPerSampleSummingPast2To64();

}  // namespace bigtiff

}  // namespace defects
