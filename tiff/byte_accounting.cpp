// Every byte of the file accounted for: the claimed ranges sorted once give the
// overlaps, the shared ranges, the unreferenced stretches and the map, in
// O(n log n) for n ranges, whatever the ranges are.
#include <algorithm>
#include <functional>
#include <queue>
#include <set>

#include "tiff/walk_state.h"

namespace {

bool isImageData(OwnerKind kind) {
    return kind == OwnerKind::Strip || kind == OwnerKind::Tile || kind == OwnerKind::PointedData;
}

bool isStructure(OwnerKind kind) {
    return kind == OwnerKind::Header || kind == OwnerKind::IfdTable;
}

auto ownerKey(const Owner& owner) {
    return std::tuple(owner.kind, owner.ifd, owner.tag, owner.index);
}

// Two fields may point at the same bytes (a shared value is only a warning);
// image data on a value, or anything on the header or an IFD table, may not.
FindingId identicalRangesFinding(const Owner& a, const Owner& b) {
    if (isStructure(a.kind) || isStructure(b.kind)) return FindingId::DataOverlap;
    if ((isImageData(a.kind) && b.kind == OwnerKind::Value) || (isImageData(b.kind) && a.kind == OwnerKind::Value)) {
        return FindingId::DataOverlap;
    }
    return FindingId::DataShared;
}

void addOverlapFinding(Walk& walk, FindingId id, const ByteRange& range, const ByteRange& other) {
    Finding finding = makeFinding(id);
    finding.offset = range.start;
    if (range.owner.ifd != kNoIfd) {
        finding.hasIfd = true;
        finding.ifd = walk.facts.ifds[range.owner.ifd].name;
    }
    if (range.owner.kind != OwnerKind::Header && range.owner.kind != OwnerKind::IfdTable) {
        finding.hasTag = true;
        finding.tag = range.owner.tag;
        finding.space = range.owner.space;
    }
    finding.detail[0] = std::min(range.end, other.end) - range.start;
    finding.hasOther = true;
    finding.other = other;
    addFinding(walk, range.owner.ifd, finding);
}

// Each range that begins inside an earlier one is reported once, against the
// one before it when both are the same bytes, else against the earlier range
// that reaches furthest: linear after the sort, however many ranges overlap.
void findOverlaps(Walk& walk) {
    const std::vector<ByteRange>& ranges = walk.facts.ranges;
    size_t furthest = 0;
    for (size_t i = 1; i < ranges.size(); ++i) {
        const ByteRange& range = ranges[i];
        const ByteRange& previous = ranges[i - 1];
        if (range.start < ranges[furthest].end) {
            if (range.start == previous.start && range.end == previous.end) {
                addOverlapFinding(walk, identicalRangesFinding(range.owner, previous.owner), range, previous);
            } else {
                addOverlapFinding(walk, FindingId::DataOverlap, range, ranges[furthest]);
            }
        }
        if (range.end > ranges[furthest].end) furthest = i;
    }
}

// Data after the last structure, more than a writer's padding or slack: a
// second copy appended, or the rest of a file written over a larger one. In a
// file cut short the bytes at the end are what is left of a cut structure.
constexpr uint64_t kTrailingBytes = 1024;

bool isTrailing(const Walk& walk, uint64_t start, uint64_t end) {
    uint64_t length = end - start;
    return end == walk.file.size && walk.neededEnd <= walk.file.size && length > kTrailingBytes && length > walk.file.size / 100;  // over 1%
}

void addUnusedFinding(Walk& walk, uint64_t start, uint64_t end) {
    bool trailing = isTrailing(walk, start, end);
    Finding finding = makeFinding(trailing ? FindingId::BytesTrailing : FindingId::BytesUnused);
    finding.offset = start;
    finding.detail[0] = end - start;
    if (trailing) finding.detail[1] = start;
    addFinding(walk, kNoIfd, finding);
}

// One pass over the ranges in file order, with the ends of the open ones in a
// heap: between two places where a range opens or closes the set of owners is
// the same, so each stretch is a map segment. Only the open ranges are held,
// however many the file has.
void sweep(Walk& walk) {
    StructureFacts& facts = walk.facts;
    using OpenEnd = std::pair<uint64_t, size_t>;  // end, index in the sorted ranges
    std::priority_queue<OpenEnd, std::vector<OpenEnd>, std::greater<>> ends;
    std::set<size_t> open;  // in file order: the first few are the ones the map lists
    uint64_t position = 0;
    uint64_t openOwners = 0;  // of the open ranges, their sharers counted
    auto segment = [&](uint64_t end) {
        if (end <= position) return;
        uint64_t length = end - position;
        uint64_t openCount = openOwners;
        if (openCount == 0) {
            facts.bytes.unreferenced += length;
            addUnusedFinding(walk, position, end);
        } else {
            facts.bytes.referenced += length;
            if (openCount > 1) facts.bytes.overlapping += length;
        }
        if (walk.settings.keepMap) {
            MapSegment piece{position, end, openCount, {}};
            size_t listed = 0;
            for (auto it = open.begin(); it != open.end() && listed < kMapOwnersListed; ++it) {
                piece.owners[listed++] = facts.ranges[*it].owner;
            }
            piece.listed = listed;
            facts.map.push_back(piece);
        }
        position = end;
    };
    // Where a range closes and another opens at the same place no bytes lie,
    // so which goes first changes no segment.
    auto closeUpTo = [&](uint64_t place) {
        while (!ends.empty() && ends.top().first <= place) {
            segment(ends.top().first);
            openOwners -= 1 + facts.ranges[ends.top().second].sharers;
            if (walk.settings.keepMap) open.erase(ends.top().second);
            ends.pop();
        }
    };
    for (size_t i = 0; i < facts.ranges.size(); ++i) {
        const ByteRange& range = facts.ranges[i];
        closeUpTo(range.start);
        segment(range.start);
        ends.emplace(range.end, i);
        openOwners += 1 + range.sharers;
        if (walk.settings.keepMap) open.insert(i);
    }
    closeUpTo(UINT64_MAX);
    segment(walk.file.size);
}

}  // namespace

void accountBytes(Walk& walk) {
    std::vector<ByteRange>& ranges = walk.facts.ranges;
    for (const auto& [where, table] : walk.pieceTables) {
        for (size_t i = table.firstRange; i < table.endRange; ++i) ranges[i].sharers += table.sharers;
    }
    auto inFileOrder = [](const ByteRange& a, const ByteRange& b) {
        if (a.start != b.start) return a.start < b.start;
        if (a.end != b.end) return a.end < b.end;
        return ownerKey(a.owner) < ownerKey(b.owner);
    };
    // Most writers lay a file out in the order its structures are read: then
    // one linear pass finds it sorted.
    if (!std::is_sorted(ranges.begin(), ranges.end(), inFileOrder)) {
        std::sort(ranges.begin(), ranges.end(), inFileOrder);
    }
    findOverlaps(walk);
    sweep(walk);
}
