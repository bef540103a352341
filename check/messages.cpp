#include "check/messages.h"

#include <cstdio>

std::string_view japaneseText(const texts::Cp932Text& text, TextEncoding encoding) {
    return encoding == TextEncoding::Cp932 ? text.bytes : text.readable;
}

std::string findingMessage(const Finding& finding, TextEncoding encoding) {
    const texts::Cp932Text& text =
        finding.omitted > 0 ? check_texts::kOmitted : check_texts::findingMessage(finding.id);
    std::string pattern(japaneseText(text, encoding));
    unsigned long long first = finding.omitted > 0 ? finding.omitted : finding.detail[0];
    unsigned long long second = finding.detail[1];
    // Every message takes at most these two numbers, in this order.
    char buffer[512];
    int length = std::snprintf(buffer, sizeof buffer, pattern.c_str(), first, second);
    return std::string(buffer, length > 0 ? std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1) : 0);
}

std::string tagText(TagSpace space, uint16_t tag) {
    std::string_view name = knownTagName(space, tag);
    return std::string(name.empty() ? "tag" : name) + "(" + std::to_string(tag) + ")";
}

std::string ownerText(const StructureFacts& facts, const Owner& owner) {
    std::string ifd = owner.ifd < facts.ifds.size() ? ifdPath(facts, facts.ifds[owner.ifd].name) : "-";
    switch (owner.kind) {
        case OwnerKind::Header: return "header";
        case OwnerKind::IfdTable: return ifd + " table";
        case OwnerKind::Value: return ifd + " " + tagText(owner.space, owner.tag) + " value";
        case OwnerKind::Strip: return ifd + " strip " + std::to_string(owner.index);
        case OwnerKind::Tile: return ifd + " tile " + std::to_string(owner.index);
        case OwnerKind::PointedData: return ifd + " " + tagText(owner.space, owner.tag) + " data";
    }
    return "";
}

std::string findingIfdText(const StructureFacts& facts, const Finding& finding) {
    return finding.hasIfd ? ifdPath(facts, finding.ifd) : "-";
}

const texts::Cp932Text& unreadableText(Readability readability) {
    switch (readability) {
        case Readability::NotFound: return check_texts::kNotFound;
        case Readability::NotRegular: return check_texts::kNotRegular;
        case Readability::OpenFailed: return check_texts::kOpenFailed;
        default: return check_texts::kReadFailed;
    }
}
