#include "tiff/structure.h"

#include <charconv>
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
