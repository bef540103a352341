#include "tiff/structure.h"

#include <charconv>
#include <algorithm>
#include <iterator>

void appendIfdPath(std::string& out, const StructureFacts& facts, const IfdName& name) {
    // The parent first: an IFD's parent was read before it, so this ends at the
    // chain IFD, and the walk bounds the depth (kMaxIfdDepth).
    if (name.parent != kNoIfd && name.parent < facts.ifds.size()) {
        appendIfdPath(out, facts, facts.ifds[name.parent].name);
    }
    switch (name.kind) {
        case IfdKind::Chain: out += "IFD"; break;
        case IfdKind::SubIfd: out += ".SubIFD"; break;
        case IfdKind::Exif: out += ".Exif"; return;
        case IfdKind::Gps: out += ".GPS"; return;
        case IfdKind::Interop: out += ".Interop"; return;
    }
    char digits[24];
    out.append(digits, std::to_chars(digits, std::end(digits), name.number).ptr);
}

std::string ifdPath(const StructureFacts& facts, const IfdName& name) {
    std::string path;
    appendIfdPath(path, facts, name);
    return path;
}

TagSpace tagSpaceOf(IfdKind kind) {
    switch (kind) {
        case IfdKind::Gps: return TagSpace::Gps;
        case IfdKind::Interop: return TagSpace::Interop;
        default: return TagSpace::Image;
    }
}

// True when every owner of the stretch claims exactly its bytes and may share
// them with the others: no header or IFD table among them, no image data on a
// value (the rule the byte accounting applies to identical ranges). The
// claimed ranges are sorted by start, then end, so those on exactly these
// bytes lie together; when they are all of its owners, none reaches past it.
bool sharedStretch(const StructureFacts& facts, const MapSegment& segment) {
    auto first = std::lower_bound(facts.ranges.begin(), facts.ranges.end(), segment,
                                  [](const ByteRange& range, const MapSegment& s) {
                                      return range.start != s.start ? range.start < s.start : range.end < s.end;
                                  });
    uint64_t exact = 0;
    bool imageData = false, value = false;
    for (auto at = first; at != facts.ranges.end() && at->start == segment.start && at->end == segment.end; ++at) {
        const OwnerKind kind = at->owner.kind;
        if (kind == OwnerKind::Header || kind == OwnerKind::IfdTable) return false;
        imageData = imageData || kind == OwnerKind::Strip || kind == OwnerKind::Tile || kind == OwnerKind::PointedData;
        value = value || kind == OwnerKind::Value;
        exact += 1 + at->sharers;  // the IFDs that use this strip or tile table too
    }
    return exact == segment.ownerCount && !(imageData && value);
}
