// The structure check: reads the header, every IFD reachable by the chain, the
// SubIFDs and the Exif, GPS and Interop directories, checks each entry against
// the tag table, and records every range of bytes a structure claims.
//
// Safety contract: every range is tested with fits() (64-bit, no wrap) before
// it is read. Cost is linear in the file's structures (n log n where sorting):
// each IFD offset is visited once by any path, an IFD table that overlaps one
// already read is not read again (so no more than size / 12 entries are ever
// read), and duplicate tags are found with a bitmap, not by comparing pairs.
// Sub-directories nest at most kMaxIfdDepth deep, so paths stay short.
#pragma once

#include <functional>

#include "tiff/byte_view.h"
#include "tiff/severity_overrides.h"
#include "tiff/structure.h"

// What one file's check may hold in memory: its facts (IFDs, ranges, findings,
// the map) and the arrays it reads, such as a strip table, while it reads them.
// A file that needs more gets a memory-budget finding and the walk stops there,
// so that one crafted file cannot take the memory the rest of a batch needs.
inline constexpr uint64_t kFileMemoryBudget = uint64_t{512} << 20;

struct CheckSettings {
    bool keepEntries = false;  // keep every entry and its first values in the facts
    bool keepMap = false;      // keep the byte map
    SeverityOverrides severities;  // applied as each finding is made
    uint64_t memoryBudget = kFileMemoryBudget;
    bool decode = true;        // decode the strips and tiles of sound images (pagelens-check's decode/)
};

inline constexpr unsigned kMaxIfdDepth = 32;
// Entries read of one IFD: as many as there are tags (a BigTIFF count may claim more).
inline constexpr uint64_t kMaxEntriesRead = 65536;
// Findings of one ID in one IFD listed before the rest are only counted.
inline constexpr uint32_t kFindingsListed = 100;
// Values kept per entry for the reader of the facts; ASCII text up to kShownText bytes.
inline constexpr uint64_t kShownValues = 16;
inline constexpr uint64_t kShownText = 1024;

// Checks beside the structure's own (a policy's rules, a profile's), for one
// file: image runs once per image IFD with entries, while they are at hand
// (tiff/walk_state.h), file once at the end, after the bytes are accounted for.
// Their findings go through addFinding like any other.
struct Walk;
struct ExtraChecks {
    std::function<void(Walk& walk, uint32_t index)> image;
    std::function<void(Walk& walk)> file;
};

// Fills facts (cleared first) from the file. A read that fails part way sets
// file.readFailed; the facts are then incomplete.
void checkStructure(FileBytes& file, const CheckSettings& settings, StructureFacts& facts,
                    const ExtraChecks* extra = nullptr);
