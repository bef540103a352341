// Small files with exactly one defect each, for pagelens-check's tests: each
// function is named after what is wrong with its file.
#pragma once

#include "support/check_builder.h"

namespace defects {

Bytes soundFile();
Bytes noByteOrderMark();
Bytes firstIfdInsideHeader();
Bytes firstIfdPastEnd();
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
Bytes tileWidthNotMultipleOf16();
Bytes noImageWidth();
Bytes noPhotometric();
Bytes oneStripWhereTwoAreNeeded();
Bytes stripPastEnd();
Bytes stripOfNoBytes();
Bytes stripShorterThanItsRows();
Bytes descriptionWithoutNul();
Bytes dateTimeWithDashes();
Bytes jpegStreamPastEnd();
Bytes stripOverIfdTable();
Bytes stripIsResolutionValue();
Bytes resolutionsShareOneValue();
Bytes twoStripsPartlyOverlapping();

}  // namespace defects
