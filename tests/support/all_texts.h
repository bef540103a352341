// Every text of the three text tables, listed for the tests that prove each
// one decodes to its readable form and renders in both languages. A text added
// to a table is added here too; texts_list_test holds the lists against the
// tables' sources.
#pragma once

#include "check/html_texts.h"
#include "check/texts.h"
#include "report/texts.h"

namespace texts {

// Holds the addresses of the table's own objects, so a loop over the list reaches the texts
// themselves and not copies. The length comes from the initializer: one more pointer extends every
// such loop, and a text removed from its table stops this from compiling until its line goes too.
inline constexpr const Cp932Text* kAll[] = {
    &kFileNotFound,
    &kFileNameLine,
    &kOpenError,
    &kFileSizeLine,
    &kSizeOver,
    &kOutOfMemory,
    &kReadError,
    &kFormatError,
    &kReportWriteError,
    &kHeaderTitle,
    &kHeaderByteOrder,
    &kHeaderVersion,
    &kHeaderIfdOffset,
    &kIfdLineEntryCount,
    &kIfdLinePointer,
    &kContinuationMarker,
    &kSummaryHeading,
    &kCompressionNone,
    &kCompressionLzw,
    &kCompressionJpeg,
    &kCompressionJpeg2,
    &kCompressionPackbits,
    &kPhotometricBlackIsZero,
    &kPhotometricWhiteIsZero,
    &kPhotometricRgb,
    &kPhotometricPalette,
    &kPhotometricMask,
};

}  // namespace texts

namespace check_texts {

// kOutOfMemory and kReportWriteError are also in the list above, but inside this namespace the
// names find the objects of check_texts, so both lists need them. The compiler does not notice an
// omission: a text left out is just not visited.
inline constexpr const CheckText* kAll[] = {
    &kOmitted, &kTotals, &kTotalsIds, &kProgress, &kProgressNoTotal, &kProgressCounting, &kNotFound, &kNotRegular, &kFolderWithoutRecursive, &kOpenFailed, &kReadFailed, &kOutOfMemory, &kPermissionDenied, &kNameTooLong, &kNameWithNul, &kUsage, &kOptionNeedsValue, &kUnknownOption, &kHtmlNeedsName, &kHtmlNameIsAnOption, &kOptionRepeated, &kHtmlIsAnInput, &kNotAFindingId, &kNotAHash, &kNotAJobCount, &kHashUnavailable, &kNoFileToCheck, &kHtmlWriteError, &kListReadError, &kHtmlFromNeedsHtml, &kHtmlFromWithFiles, &kHtmlFromReadError, &kHtmlFromNotJson, &kHtmlFromNoMap, &kHtmlFromBadField, &kHtmlFromBadValue, &kReportWriteError,
};

}  // namespace check_texts

namespace html_texts {

// The three lists share the name kAll, so code outside the namespace has to qualify it, as in
// html_texts::kAll. Being inline, the array is one object however many sources include this
// header. Near pairs such as kOneBit and kBits are separate objects, and listing one does not
// cover the other.
inline constexpr const HtmlText* kAll[] = {
    &kLanguageTag,
    &kReportTitle,
    &kFileColumn,
    &kVerdictColumn,
    &kSeverityError,
    &kSeverityWarning,
    &kSeverityInfo,
    &kSizeColumn,
    &kIfdCountColumn,
    &kVerdictOk,
    &kVerdictWarnings,
    &kVerdictErrors,
    &kVerdictUnreadable,
    &kYes,
    &kNo,
    &kFilesTotal,
    &kLegend,
    &kKindHeader,
    &kKindIfdTable,
    &kKindValue,
    &kKindImageData,
    &kKindOtherData,
    &kKindUnreferenced,
    &kKindOverlap,
    &kKindShared,
    &kStrip,
    &kTile,
    &kTag,
    &kTagColumn,
    &kStart,
    &kEnd,
    &kLength,
    &kBytes,
    &kMoreOwners,
    &kRangesMerged,
    &kHoverNote,
    &kMergedNote,
    &kMinimumWidthNote,
    &kFindings,
    &kNoFindings,
    &kFindingsCut,
    &kSeverityColumn,
    &kOffsetColumn,
    &kMessageColumn,
    &kUnreadableNote,
    &kByteMap,
    &kMostFrequentIds,
    &kShow,
    &kViewErrors,
    &kViewWarnings,
    &kViewAll,
    &kImageSizeLabel,
    &kBitDepthLabel,
    &kPhotometricLabel,
    &kCompressionLabel,
    &kResolutionLabel,
    &kPagesLabel,
    &kPixels,
    &kBits,
    &kOneBit,
    &kPageCount,
    &kOnePage,
    &kUncompressed,
    &kNoUnit,
};

}  // namespace html_texts
