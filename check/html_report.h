// The HTML report: one self-contained page (inline SVG and CSS, no script,
// nothing fetched) with the batch's totals at the top, a summary row per file
// with the facts of its image, three views of the rows (errors only, errors
// and warnings, all files) chosen by links alone, and per file a bar of its
// bytes and its findings linked to their places on the bar.
//
// The writer streams: each file's section goes out as soon as it is given, and
// what the writer keeps between files is a few counters. What it holds for one
// file is bounded by the width of the bar, not by the number of ranges.
//
// The input structs below are the writer's own, plain and borrowed: every
// string_view and span must stay valid for the one call it is passed to.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/language.h"

enum class HtmlVerdict { Ok, Warnings, Errors, Unreadable };
enum class HtmlSeverity { Error, Warning, Info };

// What a range of the file holds; Overlap where two owners claim it, whatever
// they are.
// Overlap: owners on bytes that may not be shared; Shared: owners on exactly
// the same bytes that may be (a value two pages share, one blank tile stored
// once for every blank tile).
enum class RangeKind : uint8_t { Header, IfdTable, Value, ImageData, OtherData, Unreferenced, Overlap, Shared };
inline constexpr size_t kRangeKindCount = 8;

enum class PieceKind { None, Strip, Tile };

// Who refers to a range: an IFD, one of its fields, a strip or tile of it.
struct HtmlOwner {
    std::string_view ifdPath;      // "IFD0", "IFD0.Exif"; empty for the header
    std::optional<uint16_t> tag;   // the field that points here
    std::string_view tagName;      // its name, empty when unknown
    PieceKind piece = PieceKind::None;
    uint64_t pieceNumber = 0;
};

// [start, end) of the file. The ranges of one file come in file order and
// cover it; where owners overlap, the shared bytes are a range of their own
// with overlap set and both owners.
struct HtmlRange {
    uint64_t start = 0;
    uint64_t end = 0;
    RangeKind kind = RangeKind::Unreferenced;
    std::span<const HtmlOwner> owners;  // a few; the rest are counted
    uint64_t moreOwners = 0;
    bool overlap = false;  // more than one owner
    bool shared = false;   // and all on exactly these bytes, which they may share
};

struct HtmlFinding {
    std::string_view id;  // stable ID, "data-overlap"
    HtmlSeverity severity = HtmlSeverity::Info;
    std::optional<uint64_t> offset;
    std::string_view ifdPath;
    std::optional<uint16_t> tag;
    std::string_view tagName;
    std::string_view message;  // UTF-8, in the report's language
};

// What the first page of a file says of its image, each as a text in the
// report's language (the front words them); empty where there is nothing to say.
struct HtmlImageFacts {
    std::string_view size;         // "2,000 × 1,500 px"
    std::string_view bitDepth;     // "3 × 8 bits"
    std::string_view photometric;  // "RGB"
    std::string_view compression;  // "LZW"
    std::string_view resolution;   // "300 dpi"
    uint64_t pages = 0;
};

// An ID found in many files, and in how many: the totals name a few.
struct HtmlIdCount {
    std::string_view id;
    uint64_t files = 0;
};

// A digest of the file (--hash): "SHA-256" and its hexadecimal digits.
struct HtmlHash {
    std::string_view algorithm;
    std::string_view hex;
};

struct HtmlFile {
    std::string_view name;  // the name as given, any bytes
    HtmlVerdict verdict = HtmlVerdict::Ok;
    uint64_t errors = 0;
    uint64_t warnings = 0;
    uint64_t infos = 0;
    std::optional<uint64_t> size;  // none when the file could not be read
    std::string_view reason;       // then why, UTF-8, in the report's language; may be empty
    uint64_t ifdCount = 0;
    bool bigTiff = false;
    std::span<const HtmlFinding> findings;
    std::span<const HtmlRange> map;
    std::span<const HtmlHash> hashes;
    const HtmlImageFacts* image = nullptr;  // none for a file without a page read
};

// Where the report goes. The writer gathers text in buffer and hands it to the
// file in large writes; failed records the first write that did not go through.
struct HtmlReport {
    std::FILE* file = nullptr;
    platform::Language language = platform::Language::English;  // of every label and the lang attribute
    std::string buffer;
    bool failed = false;
    uint64_t fileCount = 0;
    uint64_t filesByVerdict[4] = {};  // indexed by HtmlVerdict
};

// At most this many findings of one file are listed; the rest are counted,
// since the text and JSON outputs carry them all.
inline constexpr size_t kMaxListedFindings = 1000;

void beginHtmlReport(HtmlReport& report, std::FILE* file, platform::Language language);
void writeHtmlFileSection(HtmlReport& report, const HtmlFile& file);
// Sends what the report holds so far to its file, so that a run that ends
// abruptly keeps every finished file.
void flushHtmlReport(HtmlReport& report);
// Writes the totals, with the IDs found in most files as the front counts
// them, and the end of the page, and flushes; false when any write failed.
// The file stays open: it belongs to the caller.
bool endHtmlReport(HtmlReport& report, std::span<const HtmlIdCount> mostFrequent = {});
