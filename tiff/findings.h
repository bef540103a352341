// The findings of the structure check: stable IDs (an interface: never renamed
// or reused), each with its severity.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

enum class Severity : uint8_t { Info, Warning, Error };

enum class FindingId : uint8_t {
    NotTiff,
    HeaderOffset,
    IfdNull,
    IfdOutside,
    IfdEmpty,
    IfdLoop,
    IfdMisaligned,
    IfdOverlap,
    IfdDeep,
    IfdOversized,
    TagOrder,
    TagDuplicate,
    TypeUnknown,
    ValueOutside,
    ValueMisaligned,
    TagType,
    TagCount,
    ValueRange,
    TagMissing,
    StripCount,
    StripOutside,
    StripEmpty,
    StripShort,
    DataOutside,
    DataOverlap,
    DataShared,
    AsciiUnterminated,
    ValueFormat,
    BytesUnused,
};

struct FindingKind {
    FindingId id;
    std::string_view name;
    Severity severity;  // tag-missing may be lowered to a warning where a reader copes
};

inline constexpr FindingKind kFindingKinds[] = {
    {FindingId::NotTiff, "not-tiff", Severity::Error},
    {FindingId::HeaderOffset, "header-offset", Severity::Error},
    {FindingId::IfdNull, "ifd-null", Severity::Warning},
    {FindingId::IfdOutside, "ifd-outside", Severity::Error},
    {FindingId::IfdEmpty, "ifd-empty", Severity::Error},
    {FindingId::IfdLoop, "ifd-loop", Severity::Error},
    {FindingId::IfdMisaligned, "ifd-misaligned", Severity::Warning},
    {FindingId::IfdOverlap, "ifd-overlap", Severity::Error},
    {FindingId::IfdDeep, "ifd-deep", Severity::Error},
    {FindingId::IfdOversized, "ifd-oversized", Severity::Error},
    {FindingId::TagOrder, "tag-order", Severity::Error},
    {FindingId::TagDuplicate, "tag-duplicate", Severity::Error},
    {FindingId::TypeUnknown, "type-unknown", Severity::Warning},
    {FindingId::ValueOutside, "value-outside", Severity::Error},
    {FindingId::ValueMisaligned, "value-misaligned", Severity::Warning},
    {FindingId::TagType, "tag-type", Severity::Error},
    {FindingId::TagCount, "tag-count", Severity::Error},
    {FindingId::ValueRange, "value-range", Severity::Error},
    {FindingId::TagMissing, "tag-missing", Severity::Error},
    {FindingId::StripCount, "strip-count", Severity::Error},
    {FindingId::StripOutside, "strip-outside", Severity::Error},
    {FindingId::StripEmpty, "strip-empty", Severity::Warning},
    {FindingId::StripShort, "strip-short", Severity::Warning},
    {FindingId::DataOutside, "data-outside", Severity::Error},
    {FindingId::DataOverlap, "data-overlap", Severity::Error},
    {FindingId::DataShared, "data-shared", Severity::Warning},
    {FindingId::AsciiUnterminated, "ascii-unterminated", Severity::Warning},
    {FindingId::ValueFormat, "value-format", Severity::Warning},
    {FindingId::BytesUnused, "bytes-unused", Severity::Info},
};
inline constexpr size_t kFindingIdCount = std::size(kFindingKinds);

constexpr bool kindsInIdOrder() {
    for (size_t i = 0; i < kFindingIdCount; ++i) {
        if (static_cast<size_t>(kFindingKinds[i].id) != i) return false;
    }
    return true;
}
static_assert(kindsInIdOrder(), "kFindingKinds is indexed by FindingId");

inline const FindingKind& findingKind(FindingId id) {
    return kFindingKinds[static_cast<size_t>(id)];
}

inline std::string_view severityName(Severity severity) {
    constexpr std::string_view kNames[] = {"info", "warning", "error"};
    return kNames[static_cast<size_t>(severity)];
}
