#include "tiff/structure_walk.h"

#include <algorithm>
#include <cstring>

#include "tiff/checked_math.h"
#include "tiff/decodable.h"
#include "tiff/walk_state.h"

namespace {

Finding ifdFinding(FindingId id, uint64_t offset, const IfdName& name) {
    Finding finding = makeFinding(id);
    finding.offset = offset;
    finding.ifd = name;
    finding.hasIfd = true;
    return finding;
}

// A finding about an IFD that a pointer leads to: counted against the IFD that
// holds the pointer, so one tag listing a million bad offsets lists 100.
void addPointerFinding(Walk& walk, const PendingIfd& target, FindingId id, uint64_t offset) {
    Finding finding = ifdFinding(id, offset, target.name);
    if (target.hasTag) {
        finding.hasTag = true;
        finding.tag = target.tag;
        finding.space = TagSpace::Image;
    }
    finding.detail[0] = target.offset;
    addFinding(walk, target.holder, finding);
}

bool readHeader(Walk& walk, uint64_t& firstIfd) {
    std::span<const uint8_t> head = bytesAt(walk.file, 0, std::min<uint64_t>(walk.file.size, 16),
                                            walk.tableScratch);
    bool ok = head.size() >= 8 && head[0] == head[1] && (head[0] == 'I' || head[0] == 'M');
    uint16_t version = 0;
    if (ok) {
        walk.big = head[0] == 'M';
        version = load16(walk.big, head.data() + 2);
        ok = version == 42 || (version == 43 && head.size() >= 16 && load16(walk.big, head.data() + 4) == 8 &&
                               load16(walk.big, head.data() + 6) == 0);
    }
    if (!ok) {
        if (walk.file.readFailed) return false;
        addFinding(walk, kNoIfd, makeFinding(FindingId::NotTiff));
        return false;
    }
    walk.bigTiff = version == 43;
    walk.headerSize = walk.bigTiff ? 16 : 8;
    firstIfd = walk.bigTiff ? load64(walk.big, head.data() + 8) : load32(walk.big, head.data() + 4);
    walk.facts.tiff = true;
    walk.facts.bigTiff = walk.bigTiff;
    walk.facts.bigEndian = walk.big;
    walk.facts.ranges.push_back({0, walk.headerSize, Owner{OwnerKind::Header}});
    return true;
}

// Decodes one entry of the table of IFD index from its raw bytes; records what
// can be told of the entry alone.
void decodeEntry(Walk& walk, uint32_t index, const uint8_t* raw, uint64_t entryOffset, TagSpace space,
                 DecodedEntry& entry) {
    entry = DecodedEntry{};
    entry.offset = entryOffset;
    entry.tag = load16(walk.big, raw);
    entry.type = load16(walk.big, raw + 2);
    entry.count = walk.bigTiff ? load64(walk.big, raw + 4) : load32(walk.big, raw + 4);
    const uint8_t* field = raw + 4 + (walk.bigTiff ? 8 : 4);
    std::copy(field, field + walk.fieldSize(), entry.field);
    entry.rule = findTagRule(space, entry.tag);

    FieldType type = fieldType(entry.type, walk.bigTiff);
    entry.unit = type.size;
    if (entry.unit == 0) {
        Finding finding = entryFinding(walk, FindingId::TypeUnknown, index, entry);
        finding.detail[0] = entry.type;
        addFinding(walk, index, finding);
        return;
    }
    entry.byteCount = saturatingMul(entry.count, entry.unit);
    entry.isInline = entry.byteCount <= walk.fieldSize();
    if (entry.isInline) {
        entry.valueOffset = entryOffset + 4 + walk.fieldSize();
        entry.valuesInFile = true;
        return;
    }
    entry.valueOffset = walk.bigTiff ? load64(walk.big, field) : load32(walk.big, field);
    if (!fits(walk.file, entry.valueOffset, entry.byteCount)) {
        Finding finding = entryFinding(walk, FindingId::ValueOutside, index, entry);
        finding.offset = entry.valueOffset;
        finding.detail[0] = entry.valueOffset;
        finding.detail[1] = entry.byteCount;
        addFinding(walk, index, finding);
        needBytes(walk, entry.valueOffset, entry.byteCount);
        return;
    }
    entry.valuesInFile = true;
    if (entry.valueOffset % 2 != 0) {
        Finding finding = entryFinding(walk, FindingId::ValueMisaligned, index, entry);
        finding.offset = entry.valueOffset;
        finding.detail[0] = entry.valueOffset;
        addFinding(walk, index, finding);
    }
    if (!spendMemory(walk, rangeCost(walk))) return;
    claimData(walk, {entry.valueOffset, entry.valueOffset + entry.byteCount,
                     Owner{OwnerKind::Value, index, entry.tag, space, 0}});
}

// Tags must rise strictly; a repeat anywhere is found with the bitmap.
void checkTagOrder(Walk& walk, uint32_t index, size_t position) {
    DecodedEntry& entry = walk.entries[position];
    if (walk.seenTags.test(entry.tag)) {
        entry.first = false;
        Finding finding = entryFinding(walk, FindingId::TagDuplicate, index, entry);
        finding.detail[0] = entry.tag;
        addFinding(walk, index, finding);
        return;
    }
    walk.seenTags.set(entry.tag);
    if (entry.tag < walk.firstEntryAt.size()) walk.firstEntryAt[entry.tag] = static_cast<uint32_t>(position + 1);
    if (position > 0 && entry.tag < walk.entries[position - 1].tag) {
        Finding finding = entryFinding(walk, FindingId::TagOrder, index, entry);
        finding.detail[0] = entry.tag;
        finding.detail[1] = walk.entries[position - 1].tag;
        addFinding(walk, index, finding);
    }
}

void keepEntryFacts(Walk& walk, IfdFacts& ifd, const DecodedEntry& entry) {
    EntryFacts facts;
    facts.tag = entry.tag;
    facts.type = entry.type;
    facts.count = entry.count;
    facts.inlineValue = entry.isInline;
    facts.valueOffset = entry.valueOffset;
    facts.valuesInFile = entry.valuesInFile;
    if (entry.valuesInFile && entry.unit != 0) {
        uint64_t limit = entry.type == kTypeAscii ? kShownText : kShownValues;
        facts.shownCount = static_cast<uint32_t>(std::min(entry.count, limit));
        uint64_t length = facts.shownCount * entry.unit;
        if (entry.isInline) {
            facts.inlineLength = static_cast<uint8_t>(std::min<uint64_t>(length, sizeof facts.inlineBytes));
            std::memcpy(facts.inlineBytes, entry.field, facts.inlineLength);
        } else if (length <= sizeof facts.inlineBytes) {
            // A RATIONAL and the like fit beside the entry's other facts:
            // kept there, they cost no more than the entry.
            std::span<const uint8_t> values = entryValues(walk, entry, limit, walk.valueScratch);
            if (values.size() == length) {
                facts.inlineLength = static_cast<uint8_t>(length);
                std::memcpy(facts.inlineBytes, values.data(), values.size());
            } else {
                facts.shownCount = 0;  // not read: no values shown
            }
        } else {
            uint32_t& kept = walk.valuesKept[{entry.valueOffset, length}];
            if (kept == 0) {
                std::span<const uint8_t> values = entryValues(walk, entry, limit, walk.valueScratch);
                if (values.size() == length && spendMemory(walk, length + sizeof(std::string) + 64)) {
                    walk.facts.values.emplace_back(values.begin(), values.end());
                    kept = static_cast<uint32_t>(walk.facts.values.size());
                }
            }
            facts.valuesAt = kept;
            if (kept == 0) facts.shownCount = 0;  // not read: no values shown
        }
    }
    if (!spendMemory(walk, sizeof(EntryFacts))) return;
    ifd.entries.push_back(std::move(facts));
}

// The IFDs of a SubIFDs array read before by another path, each a loop as
// readIfd would find it: the findings up to the cap are made as for any
// array, the loops past it only counted, so that N IFDs sharing an array of N
// cost N, not N x N.
void addRepeatedChildren(Walk& walk, const DecodedEntry& entry, PendingIfd child, uint64_t possibleIfds) {
    std::span<const uint8_t> firstOffsets = entryValues(walk, entry, kFindingsListed + 1, walk.valueScratch);
    size_t listed = firstOffsets.size() / entry.unit;
    uint64_t loops = 0;
    size_t made = 0;
    for (; made < listed; ++made) {
        child.offset = loadUnsigned(walk.big, firstOffsets.data() + made * entry.unit, entry.unit);
        child.name.number = made;
        if (child.offset == 0) {
            Finding finding = entryFinding(walk, FindingId::IfdNull, child.holder, entry);
            finding.ifd = child.name;
            addFinding(walk, child.holder, finding);
        } else if (child.offset < walk.headerSize) {
            addPointerFinding(walk, child, FindingId::HeaderOffset, child.offset);
        } else {
            addPointerFinding(walk, child, FindingId::IfdLoop, child.offset);
            ++loops;
        }
    }
    auto counted = walk.findingCounts.find(findingCountKey(child.holder, FindingId::IfdLoop));
    if (counted != walk.findingCounts.end()) {
        counted->second += possibleIfds - loops;
    }
}

// The sub-directories an entry points at, in the order they should be read.
void collectChildren(Walk& walk, uint32_t index, const PendingIfd& self, std::vector<PendingIfd>& children) {
    IfdKind kind = walk.facts.ifds[index].name.kind;
    bool image = kind == IfdKind::Chain || kind == IfdKind::SubIfd;
    for (const DecodedEntry& entry : walk.entries) {
        if (!entry.first || entry.rule == nullptr || !entry.valuesInFile || entry.count == 0) continue;
        Points points = entry.rule->points;
        IfdKind childKind;
        if (image && points == Points::SubIfds) childKind = IfdKind::SubIfd;
        else if (image && points == Points::ExifIfd) childKind = IfdKind::Exif;
        else if (image && points == Points::GpsIfd) childKind = IfdKind::Gps;
        else if (kind == IfdKind::Exif && points == Points::InteropIfd) childKind = IfdKind::Interop;
        else continue;
        // A SubIFDs array read before (by offset, count and type) is not read again.
        auto repeated = walk.subIfdArrays.end();
        if (childKind == IfdKind::SubIfd && !entry.isInline) {
            repeated = walk.subIfdArrays.find({entry.valueOffset, entry.count, entry.type});
        }
        if (repeated == walk.subIfdArrays.end()) {
            if (!entryIntegers(walk, entry, walk.numbers)) continue;
            if (childKind != IfdKind::SubIfd) walk.numbers.resize(1);
            if (!spendMemory(walk, walk.numbers.size() * (sizeof(PendingIfd) + sizeof(uint64_t)))) return;
        }

        PendingIfd child;
        child.holder = index;
        child.hasTag = true;
        child.tag = entry.tag;
        child.depth = self.depth + 1;
        child.name = IfdName{index, childKind, 0};
        if (child.depth > kMaxIfdDepth) {
            Finding finding = entryFinding(walk, FindingId::IfdDeep, index, entry);
            finding.detail[0] = kMaxIfdDepth;
            addFinding(walk, index, finding);
            continue;
        }
        if (repeated != walk.subIfdArrays.end()) {
            addRepeatedChildren(walk, entry, child, repeated->second);
            continue;
        }
        if (childKind == IfdKind::SubIfd && !entry.isInline) {
            uint64_t& possibleIfds = walk.subIfdArrays[{entry.valueOffset, entry.count, entry.type}];
            for (uint64_t offset : walk.numbers) possibleIfds += offset >= walk.headerSize ? 1 : 0;
        }
        if (childKind == IfdKind::SubIfd) {
            SiblingGroup group;
            group.offsets = walk.numbers;
            std::sort(group.offsets.begin(), group.offsets.end());
            group.parent = index;
            group.nextNumber = walk.numbers.size();
            group.depth = child.depth;
            child.siblings = walk.groups.size();
            walk.groups.push_back(std::move(group));
        }
        for (size_t i = 0; i < walk.numbers.size(); ++i) {
            child.offset = walk.numbers[i];
            child.name.number = i;
            if (child.offset == 0) {
                Finding finding = entryFinding(walk, FindingId::IfdNull, index, entry);
                finding.ifd = child.name;
                addFinding(walk, index, finding);
            } else if (child.offset < walk.headerSize) {
                addPointerFinding(walk, child, FindingId::HeaderOffset, child.offset);
            } else {
                children.push_back(child);
            }
        }
    }
}

// The IFD a next pointer leads to, if it is to be followed: the chain goes on;
// a SubIFD's pointer to a sibling listed in the same entry is a link, not a
// loop; Exif, GPS and Interop directories have no chain.
bool nextOf(Walk& walk, uint32_t index, const PendingIfd& self, uint64_t next, PendingIfd& out) {
    if (next == 0) return false;
    out = PendingIfd{};
    out.offset = next;
    out.holder = index;
    out.depth = self.depth;
    switch (self.name.kind) {
        case IfdKind::Chain:
            out.name = IfdName{kNoIfd, IfdKind::Chain, self.name.number + 1};
            break;
        case IfdKind::SubIfd: {
            SiblingGroup& group = walk.groups[self.siblings];
            if (std::binary_search(group.offsets.begin(), group.offsets.end(), next)) return false;
            out.name = IfdName{group.parent, IfdKind::SubIfd, group.nextNumber++};
            out.siblings = self.siblings;
            break;
        }
        default:
            return false;
    }
    if (next < walk.headerSize) {
        addPointerFinding(walk, out, FindingId::HeaderOffset, next);
        return false;
    }
    return true;
}

// An IFD table in the strips, tiles or values of an IFD read before: a pointer
// gone wrong, most often, whose target's bytes would be read as thousands of
// entries. It is reported once, as the overlap it is, and not read.
bool tableInData(Walk& walk, const PendingIfd& self, uint64_t offset, uint64_t end) {
    if (walk.dataSpans.empty() || offset >= walk.dataSpans.rbegin()->second) return false;
    auto after = walk.dataSpans.upper_bound(offset);
    bool inData = (after != walk.dataSpans.begin() && std::prev(after)->second > offset) ||
                  (after != walk.dataSpans.end() && after->first < end);
    if (!inData) return false;
    Finding finding = ifdFinding(FindingId::DataOverlap, offset, self.name);
    if (self.hasTag) {
        finding.hasTag = true;
        finding.tag = self.tag;
        finding.space = TagSpace::Image;
    }
    for (const ByteRange& range : walk.facts.ranges) {
        bool data = range.owner.kind == OwnerKind::Value || range.owner.kind == OwnerKind::Strip ||
                    range.owner.kind == OwnerKind::Tile;
        if (data && range.start < end && offset < range.end) {
            finding.detail[0] = std::min(end, range.end) - std::max(offset, range.start);
            finding.hasOther = true;
            finding.other = range;
            break;
        }
    }
    addFinding(walk, self.holder, finding);
    return true;
}

// Reads one IFD: its table, its entries, and what it points at.
void readIfd(Walk& walk, const PendingIfd& self) {
    uint64_t offset = self.offset;
    // Seen before by any path: a loop. Tables read are disjoint, so a map keyed
    // by start answers both this and the overlap test in log time.
    auto after = walk.tables.upper_bound(offset);
    if (after != walk.tables.begin() && std::prev(after)->first == offset) {
        addPointerFinding(walk, self, FindingId::IfdLoop, offset);
        return;
    }
    uint64_t count = 0, tableBytes = 0;
    bool inside = fits(walk.file, offset, walk.countSize());
    if (inside) {
        std::span<const uint8_t> head = bytesAt(walk.file, offset, walk.countSize(), walk.tableScratch);
        if (head.empty()) return;
        count = walk.bigTiff ? load64(walk.big, head.data()) : load16(walk.big, head.data());
        // The count, the entries and the next pointer.
        tableBytes = saturatingAdd(saturatingMul(count, walk.entrySize()), walk.countSize() + walk.fieldSize());
        inside = fits(walk.file, offset, tableBytes);
    }
    if (!inside) {
        // A table that starts inside one read before, or inside the strips,
        // tiles or values of an IFD read before, overlaps it whatever count
        // its bytes give: the count is not its own, and no cut is to blame.
        if (offset < walk.file.size) {
            const uint64_t reach =
                std::min(saturatingAdd(offset, std::max<uint64_t>(tableBytes, walk.countSize())), walk.file.size);
            if (after != walk.tables.begin() && std::prev(after)->second > offset) {
                addPointerFinding(walk, self, FindingId::IfdOverlap, offset);
                return;
            }
            auto span = walk.dataSpans.upper_bound(offset);
            if (span != walk.dataSpans.begin() && std::prev(span)->second > offset &&
                tableInData(walk, self, offset, reach)) {
                return;
            }
        }
        addPointerFinding(walk, self, FindingId::IfdOutside, offset);
        needBytes(walk, offset, std::max<uint64_t>(tableBytes, walk.countSize()));
        return;
    }
    uint64_t end = offset + tableBytes;
    bool overlaps = (after != walk.tables.end() && after->first < end) ||
                    (after != walk.tables.begin() && std::prev(after)->second > offset);
    if (overlaps) {
        addPointerFinding(walk, self, FindingId::IfdOverlap, offset);
        return;
    }
    if (tableInData(walk, self, offset, end)) return;
    if (!spendMemory(walk, sizeof(IfdFacts) + rangeCost(walk) + 64)) return;
    walk.tables.emplace(offset, end);

    uint32_t index = static_cast<uint32_t>(walk.facts.ifds.size());
    walk.facts.ifds.push_back(IfdFacts{self.name, offset, count, 0, {}, {}});
    TagSpace space = tagSpaceOf(self.name.kind);
    walk.facts.ranges.push_back({offset, end, Owner{OwnerKind::IfdTable, index, 0, space, 0}});
    if (offset % 2 != 0) addFinding(walk, index, ifdFinding(FindingId::IfdMisaligned, offset, self.name));
    if (count == 0) addFinding(walk, index, ifdFinding(FindingId::IfdEmpty, offset, self.name));

    // No IFD holds more different tags than there are: of a BigTIFF IFD longer
    // than that, the first kMaxEntriesRead entries are read, so that a count
    // in the billions costs no more than a real IFD.
    uint64_t entriesRead = std::min(count, kMaxEntriesRead);
    if (count > kMaxEntriesRead) {
        Finding finding = ifdFinding(FindingId::IfdOversized, offset, self.name);
        finding.detail[0] = count;
        finding.detail[1] = kMaxEntriesRead;
        addFinding(walk, index, finding);
    }
    std::span<const uint8_t> table =
        bytesAt(walk.file, offset, walk.countSize() + entriesRead * walk.entrySize(), walk.tableScratch);
    if (table.empty()) return;
    // Clearing only the tags the IFD before set keeps a file of many small IFDs
    // linear; done here, so that no way out of the IFD before can skip it.
    for (const DecodedEntry& entry : walk.entries) {
        walk.seenTags.reset(entry.tag);
        if (entry.tag < walk.firstEntryAt.size()) walk.firstEntryAt[entry.tag] = 0;
    }
    walk.entries.resize(static_cast<size_t>(entriesRead));
    for (size_t i = 0; i < walk.entries.size(); ++i) {
        const uint8_t* raw = table.data() + walk.countSize() + i * walk.entrySize();
        decodeEntry(walk, index, raw, offset + walk.countSize() + i * walk.entrySize(), space, walk.entries[i]);
        checkTagOrder(walk, index, i);
    }
    std::span<const uint8_t> nextField = bytesAt(walk.file, end - walk.fieldSize(), walk.fieldSize(), walk.valueScratch);
    if (nextField.empty()) return;
    uint64_t next = walk.bigTiff ? load64(walk.big, nextField.data()) : load32(walk.big, nextField.data());
    walk.facts.ifds[index].next = next;

    const DecodedEntry* samples = nullptr;
    for (const DecodedEntry& entry : walk.entries) {
        if (entry.first && entry.tag == tags::kSamplesPerPixel && space == TagSpace::Image) samples = &entry;
    }
    uint64_t samplesPerPixel = firstInteger(walk, samples, 1);
    for (const DecodedEntry& entry : walk.entries) checkEntryRules(walk, index, entry, samplesPerPixel);
    if (walk.settings.keepEntries) {
        walk.facts.ifds[index].entries.reserve(walk.entries.size());
        for (const DecodedEntry& entry : walk.entries) keepEntryFacts(walk, walk.facts.ifds[index], entry);
    }
    // An IFD without entries has one finding, not one for each tag it lacks.
    bool image = self.name.kind == IfdKind::Chain || self.name.kind == IfdKind::SubIfd;
    if (image && count > 0) {
        checkImage(walk, index);
        if (self.name.kind == IfdKind::Chain) summarizePage(walk, index);
        if (walk.extra != nullptr && walk.extra->image) walk.extra->image(walk, index);
    }

    // Children are read before the next IFD of the chain: push the next first.
    PendingIfd following;
    if (nextOf(walk, index, self, next, following)) walk.pending.push_back(following);
    std::vector<PendingIfd> children;
    collectChildren(walk, index, self, children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) walk.pending.push_back(*it);
}

}  // namespace

void addFinding(Walk& walk, uint32_t capIfd, const Finding& finding) {
    // Before the severity is looked at: an ignored finding still says the image is broken.
    if (capIfd < walk.facts.ifds.size() && blocksDecoding(finding)) walk.facts.ifds[capIfd].image.sound = false;
    // An ignored finding is not even counted, so no summary of it follows.
    std::optional<Severity> severity = overriddenSeverity(walk.settings.severities, finding.id, finding.severity);
    if (!severity) return;
    uint64_t& seen = walk.findingCounts[findingCountKey(capIfd, finding.id)];
    if (seen++ < kFindingsListed) {
        // The budget's own finding is made once, when it is already spent.
        if (finding.id != FindingId::MemoryBudget && !spendMemory(walk, 2 * sizeof(Finding) + 32)) return;
        walk.facts.findings.push_back(finding);
        walk.facts.findings.back().severity = *severity;
    }
}

Finding entryFinding(const Walk& walk, FindingId id, uint32_t index, const DecodedEntry& entry) {
    Finding finding = ifdFinding(id, entry.offset, walk.facts.ifds[index].name);
    finding.hasTag = true;
    finding.tag = entry.tag;
    finding.space = tagSpaceOf(walk.facts.ifds[index].name.kind);
    return finding;
}

std::span<const uint8_t> entryValues(Walk& walk, const DecodedEntry& entry, uint64_t maxValues,
                                     std::vector<uint8_t>& scratch) {
    if (!entry.valuesInFile || entry.unit == 0) return {};
    uint64_t length = std::min(entry.count, maxValues) * entry.unit;
    if (entry.isInline) return {entry.field, static_cast<size_t>(length)};
    // A file read whole is viewed in place; a larger one is copied out.
    if (walk.file.whole == nullptr && !affordMemory(walk, length)) return {};
    return bytesAt(walk.file, entry.valueOffset, length, scratch);
}

bool entryIntegers(Walk& walk, const DecodedEntry& entry, std::vector<uint64_t>& out) {
    out.clear();
    if (!isIntegerType(entry.type)) return false;
    // The count of values that lie in the file is at most its size.
    if (entry.valuesInFile && entry.count > 1 && !affordMemory(walk, saturatingMul(entry.count, sizeof(uint64_t)))) {
        return false;
    }
    return entryIntegerRun(walk, entry, 0, entry.count, out);
}

bool entryIntegerRun(Walk& walk, const DecodedEntry& entry, uint64_t first, uint64_t wanted,
                     std::vector<uint64_t>& out) {
    out.clear();
    if (!isIntegerType(entry.type) || !entry.valuesInFile || entry.unit == 0 || first >= entry.count) return false;
    uint64_t taken = std::min(wanted, entry.count - first);
    // first + taken values lie in the file, so neither product can overflow.
    std::span<const uint8_t> values;
    if (entry.isInline) {
        values = {entry.field + first * entry.unit, static_cast<size_t>(taken * entry.unit)};
    } else {
        if (walk.file.whole == nullptr && !affordMemory(walk, taken * entry.unit)) return false;
        values = bytesAt(walk.file, entry.valueOffset + first * entry.unit, taken * entry.unit, walk.arrayScratch);
        if (values.empty()) return false;
    }
    out.resize(values.size() / entry.unit);
    for (size_t i = 0; i < out.size(); ++i) out[i] = loadUnsigned(walk.big, values.data() + i * entry.unit, entry.unit);
    return true;
}

void claimData(Walk& walk, const ByteRange& range) {
    walk.facts.ranges.push_back(range);
    // Merged with every span it overlaps or touches, so strips laid end to end
    // are one span.
    uint64_t start = range.start, end = range.end;
    // Ranges mostly come in file order: one after the last span, or touching it.
    if (!walk.dataSpans.empty()) {
        auto last = std::prev(walk.dataSpans.end());
        if (start >= last->first && start <= last->second) {
            last->second = std::max(last->second, end);
            return;
        }
        if (start > last->second) {
            walk.dataSpans.emplace_hint(walk.dataSpans.end(), start, end);
            return;
        }
    }
    auto at = walk.dataSpans.upper_bound(start);
    if (at != walk.dataSpans.begin() && std::prev(at)->second >= start) {
        --at;
        if (at->second >= end) return;
        start = at->first;
    }
    while (at != walk.dataSpans.end() && at->first <= end) {
        end = std::max(end, at->second);
        at = walk.dataSpans.erase(at);
    }
    walk.dataSpans.emplace_hint(at, start, end);
}

uint64_t rangeCost(const Walk& walk) {
    uint64_t kept = 2 * sizeof(ByteRange) + 2 * sizeof(std::pair<uint64_t, size_t>) + 64;
    if (walk.settings.keepMap) kept += 48 + 2 * sizeof(MapSegment);
    return kept;
}

bool spendMemory(Walk& walk, uint64_t bytes) {
    if (!affordMemory(walk, bytes)) return false;
    walk.memoryKept += bytes;
    return true;
}

bool affordMemory(Walk& walk, uint64_t bytes) {
    uint64_t budget = walk.settings.memoryBudget;
    if (!walk.overBudget && walk.memoryKept <= budget && bytes <= budget - walk.memoryKept) return true;
    if (!walk.overBudget) {
        walk.overBudget = true;
        // The IFD being read when the budget ran out was not checked to its end.
        if (!walk.facts.ifds.empty()) walk.facts.ifds.back().image.sound = false;
        walk.pending.clear();
        Finding finding = makeFinding(FindingId::MemoryBudget);
        finding.detail[0] = budget >> 20;
        addFinding(walk, kNoIfd, finding);
    }
    return false;
}

uint64_t firstInteger(Walk& walk, const DecodedEntry* entry, uint64_t fallback) {
    if (entry == nullptr || !isIntegerType(entry->type) || entry->count == 0) return fallback;
    std::span<const uint8_t> values = entryValues(walk, *entry, 1, walk.valueScratch);
    if (values.empty()) return fallback;
    return loadUnsigned(walk.big, values.data(), entry->unit);
}

void checkStructure(FileBytes& file, const CheckSettings& settings, StructureFacts& facts,
                    const ExtraChecks* extra) {
    facts = StructureFacts{};
    Walk walk{file, settings, facts};
    walk.extra = extra;
    uint64_t firstIfd = 0;
    if (!readHeader(walk, firstIfd)) {
        // Nothing in a file without a TIFF header refers to anything.
        facts.bytes.unreferenced = file.size;
        if (settings.keepMap && file.size > 0) facts.map.push_back(MapSegment{0, file.size, 0, {}});
        return;
    }

    PendingIfd first;
    first.offset = firstIfd;
    if (firstIfd < walk.headerSize || firstIfd >= file.size) {
        // No IFD at all: the file cannot be read as an image.
        Finding finding = makeFinding(FindingId::HeaderOffset);
        finding.offset = firstIfd;  // the IFD's claimed start, as for any pointer
        finding.detail[0] = firstIfd;
        addFinding(walk, kNoIfd, finding);
        if (firstIfd >= walk.headerSize) needBytes(walk, firstIfd, walk.countSize());
    } else {
        walk.pending.push_back(first);
    }
    while (!walk.pending.empty() && !file.readFailed && !walk.overBudget) {
        PendingIfd next = walk.pending.back();
        walk.pending.pop_back();
        readIfd(walk, next);
    }
    if (!file.readFailed) accountBytes(walk);
    if (!file.readFailed && extra != nullptr && extra->file) extra->file(walk);
    // The findings past each cap, as one finding of the same ID with the count,
    // for the file first, then by IFD and ID.
    std::vector<std::pair<uint64_t, uint64_t>> capped;
    for (const auto& [key, seen] : walk.findingCounts) {
        if (seen > kFindingsListed) capped.emplace_back(key, seen);
    }
    std::sort(capped.begin(), capped.end());
    for (const auto& [key, seen] : capped) {
        uint64_t ifdKey = key / kFindingIdCount;
        Finding finding = makeFinding(static_cast<FindingId>(key % kFindingIdCount));
        finding.severity =
            overriddenSeverity(settings.severities, finding.id, finding.severity).value_or(finding.severity);
        finding.omitted = seen - kFindingsListed;
        if (ifdKey > 0) {
            finding.hasIfd = true;
            finding.ifd = facts.ifds[ifdKey - 1].name;
            finding.offset = facts.ifds[ifdKey - 1].offset;
        }
        facts.findings.push_back(finding);
    }
    if (!file.readFailed) reportTruncation(walk);
}
