// The state of one structure check, shared by the files of tiff/ that make it
// (the walk, the entry rules, the image data). Lives for one file.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <memory_resource>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "tiff/structure_walk.h"

// An IFD that a pointer leads to, not yet read.
struct PendingIfd {
    uint64_t offset = 0;
    IfdName name;
    uint32_t holder = kNoIfd;  // the IFD whose pointer leads here; kNoIfd: the header
    unsigned depth = 0;        // sub-directory levels below the chain
    bool hasTag = false;       // the pointer is an entry (else a next-IFD field or the header)
    uint16_t tag = 0;
    size_t siblings = SIZE_MAX;  // SubIFD group of this IFD: an index of Walk::groups
};

// The offsets one SubIFDs entry lists: a SubIFD whose next pointer names one of
// them is linked to its siblings, as libtiff and tifffile write them.
struct SiblingGroup {
    std::vector<uint64_t> offsets;  // sorted
    uint32_t parent = kNoIfd;
    uint64_t nextNumber = 0;        // number of the next SubIFD reached by a chain
    unsigned depth = 0;
};

// One entry of the IFD being read.
struct DecodedEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint64_t count = 0;
    uint64_t offset = 0;       // of the entry
    unsigned unit = 0;         // bytes per value; 0 for an unknown type
    uint64_t byteCount = 0;    // count * unit, or UINT64_MAX when that does not fit
    bool isInline = false;
    bool valuesInFile = false; // the values lie wholly inside the file
    uint64_t valueOffset = 0;
    uint8_t field[8] = {};     // the value-or-offset field as stored
    bool first = true;         // not a repeat of a tag earlier in the IFD
    const TagRule* rule = nullptr;
};

// The key of a finding count: the IFD (index + 1; 0 for the file as a whole)
// and the finding's ID, ordered by IFD and then ID.
inline uint64_t findingCountKey(uint32_t capIfd, FindingId id) {
    uint64_t ifdKey = capIfd == kNoIfd ? 0 : uint64_t{capIfd} + 1;
    return ifdKey * kFindingIdCount + static_cast<uint64_t>(id);
}

struct Walk {
    Walk(FileBytes& f, const CheckSettings& s, StructureFacts& out) : file(f), settings(s), facts(out) {}
    FileBytes& file;
    const CheckSettings& settings;
    StructureFacts& facts;
    const ExtraChecks* extra = nullptr;
    bool big = false;  // big-endian ("MM")
    bool bigTiff = false;
    uint64_t headerSize = 8;
    // The nodes of the maps below, which live as long as the walk: taken from
    // blocks one after the other and given back all at once when the walk
    // ends, not one call to the heap each way per node.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::map<uint64_t, uint64_t> tables{&arena};  // start -> end of every IFD table read
    std::vector<PendingIfd> pending;      // a stack: children first, in file order
    std::vector<SiblingGroup> groups;
    // Findings counted per IFD and ID, keyed by findingCountKey: only the pairs
    // that occur, as most IFDs have no finding or one.
    std::pmr::unordered_map<uint64_t, uint64_t> findingCounts{&arena};
    std::vector<DecodedEntry> entries;  // of the IFD being read
    std::bitset<65536> seenTags;
    // 1 + the position in entries of the first entry of each tag below 1024
    // (every image-structure tag the checks look up), 0 for none.
    std::array<uint32_t, 1024> firstEntryAt{};
    std::vector<uint8_t> tableScratch, valueScratch, arrayScratch;
    std::vector<uint64_t> numbers, moreNumbers;
    // Where the out-of-line values kept so far begin (offset, length) -> 1 +
    // index of StructureFacts::values: many entries may point at one array.
    std::pmr::map<std::pair<uint64_t, uint64_t>, uint32_t> valuesKept{&arena};
    // Strip and tile tables already laid out as ranges, keyed by where the
    // offsets and the byte counts lie and how many there are: an IFD that
    // uses one again adds itself as a sharer of those ranges, not N more.
    struct PieceTable {
        size_t firstRange = 0, endRange = 0;  // its ranges in facts.ranges (before the sort)
        uint64_t sharers = 0;
        std::vector<uint64_t> layout;  // the image's shape the pieces were checked against
    };
    std::pmr::map<std::tuple<uint64_t, uint64_t, uint64_t>, PieceTable> pieceTables{&arena};
    // SubIFDs arrays whose IFDs are queued already, by offset, count and type: an
    // IFD pointing at one again reaches IFDs read before (loops), found here
    // without queueing them again.
    // The value: how many of its offsets could be IFDs (not 0, not in the header).
    std::pmr::map<std::tuple<uint64_t, uint64_t, uint16_t>, uint64_t> subIfdArrays{&arena};
    // Where the strips, tiles and values of the IFDs read so far lie, merged into
    // disjoint spans (start -> end): an IFD table that lies in one is image data
    // or a value read as a directory, and is not read.
    std::pmr::map<uint64_t, uint64_t> dataSpans{&arena};
    uint64_t memoryKept = 0;   // bytes the facts hold so far, as spendMemory counts them
    bool overBudget = false;   // the walk stopped at the file's memory budget
    uint64_t neededEnd = 0;    // the end of the farthest range a structure claims, inside the file or not

    unsigned countSize() const { return bigTiff ? 8 : 2; }
    unsigned entrySize() const { return bigTiff ? 20 : 12; }
    unsigned fieldSize() const { return bigTiff ? 8 : 4; }
};

// What one claimed range costs to keep and to account for (the sorted list,
// the sweep's queue, its data span and, with the map, its segments), vector
// growth included.
uint64_t rangeCost(const Walk& walk);

// Keeps the range of a strip, a tile or a value (ranges counted by rangeCost).
void claimData(Walk& walk, const ByteRange& range);

// Counts bytes that the facts will keep against the file's budget. False when
// they do not fit: the walk then stops, with one memory-budget finding.
bool spendMemory(Walk& walk, uint64_t bytes);
// The same for a buffer needed for a while (an array being read): it must fit
// beside what is kept, and is not counted afterwards.
bool affordMemory(Walk& walk, uint64_t bytes);

// Records a finding unless kFindingsListed of its ID were already recorded for
// the same IFD (capIfd; kNoIfd: the file); those beyond are counted.
void addFinding(Walk& walk, uint32_t capIfd, const Finding& finding);

// A finding about an entry of IFD index.
Finding entryFinding(const Walk& walk, FindingId id, uint32_t index, const DecodedEntry& entry);

// Up to maxValues values of an entry whose values lie in the file, as stored.
std::span<const uint8_t> entryValues(Walk& walk, const DecodedEntry& entry, uint64_t maxValues,
                                     std::vector<uint8_t>& scratch);
// All values of an integer entry (unsigned, any width); false when it has none
// to read or its type is not an integer.
bool entryIntegers(Walk& walk, const DecodedEntry& entry, std::vector<uint64_t>& out);
inline bool isIntegerType(uint16_t type) {
    return type == kTypeByte || type == kTypeShort || type == kTypeLong || type == kTypeIfd ||
           type == kTypeLong8 || type == kTypeIfd8;
}

// Values [first, first + wanted) of an integer entry whose values lie in the
// file (fewer where the array ends first): a long array is read in runs of
// this length, so that reading it costs a run's memory, not the array's.
inline constexpr uint64_t kArrayRun = 1 << 16;
bool entryIntegerRun(Walk& walk, const DecodedEntry& entry, uint64_t first, uint64_t wanted,
                     std::vector<uint64_t>& out);
// The first value of an integer entry, or fallback.
uint64_t firstInteger(Walk& walk, const DecodedEntry* entry, uint64_t fallback);

// The checks of one entry against its tag's rule, after all entries of the IFD
// are decoded (a count may depend on SamplesPerPixel).
void checkEntryRules(Walk& walk, uint32_t index, const DecodedEntry& entry, uint64_t samplesPerPixel);

// The image of an image IFD: tags it needs, strips or tiles and their bytes.
void checkImage(Walk& walk, uint32_t index);

// The first entry of a tag in the IFD being read, or nullptr.
const DecodedEntry* findEntry(const Walk& walk, uint16_t tag);

// Counts an image IFD of the chain that is a page, and keeps the facts of the
// first one (StructureFacts::firstPage).
void summarizePage(Walk& walk, uint32_t index);

// Fields of an image IFD that contradict each other (field-conflict).
void checkFieldConflicts(Walk& walk, uint32_t index);

// Notes a range that a structure claims, whether it fits in the file or not.
void needBytes(Walk& walk, uint64_t start, uint64_t size);
// When the file ends before the ranges noted: file-truncated, as the file's
// first finding.
void reportTruncation(Walk& walk);

// Sorts the claimed ranges once: overlaps, shared ranges, unreferenced bytes,
// the totals and (when asked for) the map.
void accountBytes(Walk& walk);
