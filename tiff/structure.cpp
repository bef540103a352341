#include "tiff/structure.h"

#include <vector>

std::string ifdPath(const StructureFacts& facts, const IfdName& name) {
    // Walk up to the chain IFD, then write the parts from the top down. Depth is
    // bounded by the walk (kMaxIfdDepth), so this stays short.
    std::vector<const IfdName*> parts{&name};
    while (parts.back()->parent != kNoIfd && parts.back()->parent < facts.ifds.size()) {
        parts.push_back(&facts.ifds[parts.back()->parent].name);
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const IfdName& part = **it;
        switch (part.kind) {
            case IfdKind::Chain: path += "IFD" + std::to_string(part.number); break;
            case IfdKind::SubIfd: path += ".SubIFD" + std::to_string(part.number); break;
            case IfdKind::Exif: path += ".Exif"; break;
            case IfdKind::Gps: path += ".GPS"; break;
            case IfdKind::Interop: path += ".Interop"; break;
        }
    }
    return path;
}

TagSpace tagSpaceOf(IfdKind kind) {
    switch (kind) {
        case IfdKind::Gps: return TagSpace::Gps;
        case IfdKind::Interop: return TagSpace::Interop;
        default: return TagSpace::Image;
    }
}
