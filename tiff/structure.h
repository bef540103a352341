// The facts that the structure check gathers from one file: its IFDs with their
// entries, its findings, and every byte range a structure of the file claims.
// Plain structs, so that any writer (text, JSON, HTML) can be fed from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tiff/findings.h"
#include "tiff/tag_rules.h"

inline constexpr uint32_t kNoIfd = UINT32_MAX;

enum class IfdKind : uint8_t { Chain, SubIfd, Exif, Gps, Interop };

// An IFD's name, read as a path: IFD1, IFD0.SubIFD2, IFD0.Exif.Interop.
// parent indexes StructureFacts::ifds (kNoIfd for the chain).
struct IfdName {
    uint32_t parent = kNoIfd;
    IfdKind kind = IfdKind::Chain;
    uint64_t number = 0;  // place in the chain, or among the SubIFDs of the parent
};

// One directory entry as read, and the first of its values as stored. Kept for
// every entry of a file when asked for, so its fields are packed.
struct EntryFacts {
    uint64_t count = 0;
    uint64_t valueOffset = 0;  // where the values begin
    uint32_t shownCount = 0;   // values kept (all, or the first few)
    uint16_t tag = 0;
    uint16_t type = 0;
    // Their bytes as stored, in the file's byte order: in inlineBytes when they
    // are 8 bytes or fewer (in the entry or not), else
    // StructureFacts::values[valuesAt - 1], kept once for every entry whose
    // values begin at the same place (shownBytes gives either).
    uint32_t valuesAt = 0;
    bool inlineValue = false;  // the values sit in the entry
    bool valuesInFile = false; // the values could be read
    uint8_t inlineLength = 0;
    char inlineBytes[8] = {};
};

// The strips or tiles of an image IFD (the chain and SubIFDs), for the
// decoding step. sound says whether it may decode them: see tiff/decodable.h.
struct ImageData {
    bool present = false;  // the IFD has strip or tile offsets and byte counts
    bool sound = true;
    bool tiled = false;
    uint64_t pieces = 0;   // strips or tiles listed in both tables
    uint64_t compression = 1;
};

struct IfdFacts {
    IfdName name;
    uint64_t offset = 0;
    uint64_t entryCount = 0;
    uint64_t next = 0;
    std::vector<EntryFacts> entries;  // kept only when asked for
    ImageData image;
};

// Who claims a range of bytes, and the kind's name in the JSON output.
enum class OwnerKind : uint8_t { Header, IfdTable, Value, Strip, Tile, PointedData };
inline constexpr std::string_view kOwnerKindNames[] = {"header", "ifd", "value", "strip", "tile", "data"};
inline std::string_view ownerKindName(OwnerKind kind) { return kOwnerKindNames[static_cast<size_t>(kind)]; }

struct Owner {
    OwnerKind kind = OwnerKind::Header;
    uint32_t ifd = kNoIfd;
    uint16_t tag = 0;
    TagSpace space = TagSpace::Image;
    uint64_t index = 0;  // strip or tile number
};

struct ByteRange {
    uint64_t start = 0;
    uint64_t end = 0;  // one past the last byte
    Owner owner;
    // More owners of the same bytes, counted and not listed: the IFDs that use
    // this one's strip or tile table as their own.
    uint64_t sharers = 0;
};

// Made by makeFinding, so that its severity is its row's.
inline constexpr uint32_t kNoCause = UINT32_MAX;

struct Finding {
    FindingId id = FindingId::NotTiff;
    Severity severity = Severity::Error;
    uint64_t offset = 0;
    IfdName ifd;               // the IFD concerned (which may not have been read)
    bool hasIfd = false;
    bool hasTag = false;
    uint16_t tag = 0;
    TagSpace space = TagSpace::Image;
    uint64_t detail[3] = {0, 0, 0};  // the numbers the message shows
    bool hasOther = false;        // the other owner of an overlap
    ByteRange other;
    uint64_t omitted = 0;         // more findings of this ID in this IFD, not listed
    uint32_t note = 0;            // 1 + index of StructureFacts::notes: text the message ends with; 0: none
    // The finding of the same file this one follows from (an index of
    // StructureFacts::findings), kNoCause when it stands on its own.
    uint32_t cause = kNoCause;
};

// A finding of id, with the severity of its row in the finding table.
inline Finding makeFinding(FindingId id) {
    Finding finding;
    finding.id = id;
    finding.severity = findingRow(id).severity;
    return finding;
}

struct ByteTotals {
    uint64_t referenced = 0;    // bytes of the file some structure claims
    uint64_t unreferenced = 0;  // bytes none claims
    uint64_t overlapping = 0;   // bytes two or more claim
};

// One stretch of the byte map: the same owners from start to end. A stretch
// with many owners lists the first few (in file order) and counts them all.
inline constexpr size_t kMapOwnersListed = 3;
struct MapSegment {
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t ownerCount = 0;  // 0: unreferenced
    Owner owners[kMapOwnersListed];
    // How many of owners are filled: fewer than ownerCount where they are
    // many, or where shared strips count IFDs that are not listed.
    uint64_t listed = 0;
};

// What the first page of a file says of its image, for a person deciding on
// the file: its size, samples, compression, colour and resolution, as the
// fields give them (a field's default where it is missing, 0 for a size).
inline constexpr size_t kSummaryBits = 8;  // BitsPerSample values kept
struct ImageSummary {
    bool present = false;  // a page was read
    uint32_t ifd = kNoIfd;
    uint64_t width = 0, length = 0;
    uint64_t samplesPerPixel = 1;
    uint64_t bits[kSummaryBits] = {1};  // the first BitsPerSample values
    uint64_t bitsKept = 1;
    uint64_t compression = 1;
    bool hasPhotometric = false;
    uint64_t photometric = 0;
    bool hasResolution = false;  // XResolution and YResolution both, as RATIONALs
    uint64_t xResolution[2] = {0, 1};  // numerator, denominator
    uint64_t yResolution[2] = {0, 1};
    uint64_t resolutionUnit = 2;  // inch
};

struct StructureFacts {
    bool tiff = false;      // the header was read
    bool bigTiff = false;
    bool bigEndian = false;
    std::vector<IfdFacts> ifds;
    std::vector<Finding> findings;
    std::vector<ByteRange> ranges;  // every claimed range that lies inside the file, sorted once accounted
    ByteTotals bytes;
    std::vector<MapSegment> map;    // only when asked for
    std::vector<std::string> notes; // what policy findings add to their message: the value, the rule
    std::vector<std::string> values; // out-of-line values kept for EntryFacts, each once
    ImageSummary firstPage;          // the first IFD of the chain that is a page
    // IFDs of the chain that are pages: not a reduced-resolution image or a
    // mask (bits 0 and 2 of NewSubfileType), whatever else they are.
    uint64_t pages = 0;
};

// The kept bytes of an entry's values.
inline std::string_view shownBytes(const StructureFacts& facts, const EntryFacts& entry) {
    return entry.valuesAt == 0 ? std::string_view(entry.inlineBytes, entry.inlineLength) : std::string_view(facts.values[entry.valuesAt - 1]);
}

// The path of an IFD name: "IFD0", "IFD0.SubIFD1", "IFD0.Exif.Interop".
std::string ifdPath(const StructureFacts& facts, const IfdName& name);
void appendIfdPath(std::string& out, const StructureFacts& facts, const IfdName& name);
// The space its tags are numbered in.
TagSpace tagSpaceOf(IfdKind kind);

// True when every owner of the stretch claims exactly its bytes and may share
// them with the others (a value two pages share, one blank tile stored once);
// needs the ranges sorted, as the byte accounting leaves them.
bool sharedStretch(const StructureFacts& facts, const MapSegment& segment);
