/*
 * Turns findings, owners, tags and read failures into the words that reports show. Finding
 * messages follow the language and encoding of the TextForm passed in, while owner and tag texts
 * take no form and read the same in every language. The append functions add to the end of the
 * caller's string, and findingMessage and tagText wrap them for callers that want a new one.
 * unreadableText returns both languages at once, leaving the choice to checkText.
 */
#include "check/messages.h"

#include <charconv>
#include <iterator>

#include "check/text_pattern.h"

std::string_view checkText(const check_texts::CheckText& text, TextForm form) {
    return form.language == Language::English ? text.english : japaneseText(text.japanese, form.encoding);
}

std::string_view japaneseText(const texts::Cp932Text& text, TextEncoding encoding) {
    return encoding == TextEncoding::Cp932 ? text.bytes : text.readable;
}

void appendHex(std::string& out, uint64_t value) {
    // Sixteen digits hold any 64-bit value, at four bits each. They are filled from the end
    // backwards, lowest digit first: 0x1A0 stores '0', 'a', '1' and reads "1a0".
    char digits[16];
    char* start = std::end(digits);
    // The test comes after the first digit, so zero gives "0" and not an empty text.
    do {
        *--start = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    out.append(start, std::end(digits));
}

// The patterns take at most three numbers, in this order.
void appendFindingMessage(std::string& message, const StructureFacts& facts, const Finding& finding, TextForm form) {
    // A finding with an omitted count is worded from that count alone; its id and details are not
    // read.
    if (finding.omitted > 0) {
        appendPattern(message, checkText(check_texts::kOmitted, form), {finding.omitted});
    } else {
        const FindingRow& row = findingRow(finding.id);
        appendPattern(message,
                      form.language == Language::English ? row.english : japaneseText(row.message, form.encoding),
                      {finding.detail[0], finding.detail[1], finding.detail[2]}, form.digits);
    }
    // note counts from 1, with 0 for none, so note 1 is facts.notes[0]. A number past the end adds
    // nothing.
    if (finding.note > 0 && finding.note <= facts.notes.size()) {
        message += ": ";
        message += facts.notes[finding.note - 1];
    }
}

std::string findingMessage(const StructureFacts& facts, const Finding& finding, TextForm form) {
    std::string message;
    appendFindingMessage(message, facts, finding, form);
    return message;
}

void appendTagText(std::string& out, TagSpace space, uint16_t tag) {
    std::string_view name = knownTagName(space, tag);
    out += name.empty() ? "tag" : name;
    out += '(';
    // A 16-bit tag has at most five digits (65535), so to_chars cannot run out of room.
    char digits[8];
    out.append(digits, std::to_chars(digits, std::end(digits), tag).ptr);
    out += ')';
}

std::string tagText(TagSpace space, uint16_t tag) {
    std::string text;
    appendTagText(text, space, tag);
    return text;
}

std::string ownerText(const StructureFacts& facts, const Owner& owner) {
    // An index outside facts.ifds gives "-" in place of a path, so the lookup stays in range for
    // owners without a valid IFD.
    std::string ifd = owner.ifd < facts.ifds.size() ? ifdPath(facts, facts.ifds[owner.ifd].name) : "-";
    switch (owner.kind) {
        case OwnerKind::Header: return "header";
        case OwnerKind::IfdTable: return ifd + " table";
        case OwnerKind::Value: return ifd + " " + tagText(owner.space, owner.tag) + " value";
        case OwnerKind::Strip: return ifd + " strip " + std::to_string(owner.index);
        case OwnerKind::Tile: return ifd + " tile " + std::to_string(owner.index);
        case OwnerKind::PointedData: return ifd + " " + tagText(owner.space, owner.tag) + " data";
    }
    // Reached only by a kind that matches no case above.
    return "";
}

void appendFindingIfdText(std::string& out, const StructureFacts& facts, const Finding& finding) {
    if (finding.hasIfd) appendIfdPath(out, facts, finding.ifd);
    else out += '-';
}

const check_texts::CheckText& unreadableText(Readability readability) {
    switch (readability) {
        case Readability::NotFound: return check_texts::kNotFound;
        case Readability::NotRegular: return check_texts::kNotRegular;
        case Readability::OpenFailed: return check_texts::kOpenFailed;
        case Readability::OutOfMemory: return check_texts::kOutOfMemory;
        case Readability::PermissionDenied: return check_texts::kPermissionDenied;
        case Readability::NameTooLong: return check_texts::kNameTooLong;
        case Readability::NameWithNul: return check_texts::kNameWithNul;
        case Readability::Folder: return check_texts::kFolderWithoutRecursive;
        // Any other value, including one added later without a case, reads as a general read
        // failure.
        default: return check_texts::kReadFailed;
    }
}
