/*
 * Writes one file's check result as a single JSON object followed by a newline. Both public
 * functions hand a JsonWriter to writeJson, which fixes the order of the keys and calls a helper
 * for each nested part: findings, IFDs with their entries, and, when the map is asked for, the
 * first page's facts and the byte map. The text is produced in one forward pass, so each key must
 * be followed at once by its value, and each object or array closed before its parent goes on.
 * Entries and their values bypass the per-field calls and are composed directly in the writer's
 * room.
 */
#include "check/json_output.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "check/json_writer.h"
#include "check/messages.h"
#include "tiff/typed_value.h"

namespace {

// With names, a field's owner names its tag too, as the HTML report does.
void writeOwner(JsonWriter& json, const StructureFacts& facts, const Owner& owner, bool names = false) {
    // The keys grow with the kind: a header has its kind alone, other owners add their IFD, those
    // that belong to a field add the tag, and strips and tiles add their index too.
    json.beginObject();
    json.key("kind");
    json.plainString(ownerKindName(owner.kind));
    if (owner.kind != OwnerKind::Header) {
        json.key("ifd");
        // owner.ifd is an index into facts.ifds, unlike a finding's ifd, which is passed to
        // ifdPath directly. An index past the end gives an empty path, so the key is still
        // present.
        json.plainString(owner.ifd < facts.ifds.size() ? ifdPath(facts, facts.ifds[owner.ifd].name) : "");
    }
    if (owner.kind == OwnerKind::Value || owner.kind == OwnerKind::PointedData || owner.kind == OwnerKind::Strip ||
        owner.kind == OwnerKind::Tile) {
        json.field("tag", owner.tag);
        if (names) {
            json.key("tagName");
            json.plainString(knownTagName(owner.space, owner.tag));
        }
    }
    if (owner.kind == OwnerKind::Strip || owner.kind == OwnerKind::Tile) {
        json.field("index", owner.index);
    }
    json.endObject();
}

// With the map, a finding carries what its message is made of too, so that
// the HTML report can word it in any language from the JSON alone.
// scratch holds the message while it is written, so that a file of many
// findings makes its strings once.
void writeFinding(JsonWriter& json, const StructureFacts& facts, const Finding& finding, bool withMap,
                  std::string& scratch) {
    json.beginObject();
    json.key("id");
    json.plainString(findingRow(finding.id).name);
    json.key("severity");
    json.plainString(severityName(finding.severity));
    json.field("offset", finding.offset);
    json.key("ifd");
    // The ifd and tag keys are written for every finding, with null where there is none. The keys
    // omitted, with, withOffset and cause are left out instead when they do not apply.
    if (finding.hasIfd) json.plainString(ifdPath(facts, finding.ifd));
    else json.null();
    json.key("tag");
    if (finding.hasTag) json.number(finding.tag);
    else json.null();
    // Cleared here because the message is appended, and the string still holds the previous
    // finding's text.
    scratch.clear();
    appendFindingMessage(scratch, facts, finding, kJsonForm);
    json.field("message", scratch);
    if (finding.omitted > 0) {
        json.field("omitted", finding.omitted);
    }
    if (finding.hasOther) {
        json.key("with");
        writeOwner(json, facts, finding.other.owner);
        json.field("withOffset", finding.other.start);
    }
    if (finding.cause != kNoCause) json.field("cause", finding.cause);
    if (withMap) {
        if (finding.hasTag) json.field("tagName", knownTagName(finding.space, finding.tag));
        json.key("detail");
        json.beginArray();
        for (uint64_t number : finding.detail) json.number(number);
        json.endArray();
        // note counts from 1, and 0 means no note: note 1 is facts.notes[0]. The upper bound keeps
        // a number beyond the list from being used as an index.
        if (finding.note > 0 && finding.note <= facts.notes.size()) {
            // A value a policy refused may be any bytes: those that are not
            // UTF-8 are kept exactly, as a name's are.
            const std::string& note = facts.notes[finding.note - 1];
            json.key("note");
            if (!json.string(note)) json.field("noteBytes", hexBytes(note));
        }
    }
    json.endObject();
}

// The values as a person reads them: integers, signed where the type is,
// RATIONAL as [numerator, denominator], ASCII as text.
void writeValues(JsonWriter& json, std::string_view shown, const EntryFacts& entry, bool bigEndian) {
    // Text loses one closing NUL at most: "abc" stored in four bytes is written as "abc", while a
    // second NUL before the last stays in the string.
    if (entry.type == kTypeAscii) {
        std::string_view text = shown;
        if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
        json.string(text);
        return;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(shown.data());
    // The width of one value follows from the bytes at hand: 12 bytes for 3 values give 4 each.
    // shownCount must not be zero here, which writeEntry checks before the call.
    unsigned unit = static_cast<unsigned>(shown.size() / entry.shownCount);
    // Direct writing goes in steps: ask for room, write through p, then commit the end reached. A
    // pointer from before a commit is not used again.
    char* p = json.item(json.room(1));
    *p++ = '[';
    json.commit(p);
    for (uint64_t i = 0; i < entry.shownCount; ++i) {
        constexpr size_t kValueRoom = 64;  // a comma and a pair of 20-digit numbers, or a real
        // The longest pair fits: a comma, two brackets and an inner comma around two 20-character
        // numbers make 44 bytes.
        p = json.room(kValueRoom);
        if (i > 0) *p++ = ',';
        // Value i starts at unit * i, so with 4-byte values the third is read from byte 8, in the
        // byte order of the file.
        TypedValue value = typedValue(entry.type, unit, bigEndian, bytes + unit * i);
        switch (value.kind) {
            case ValueKind::Unsigned: p = putUnsigned(p, value.unsignedValue); break;
            case ValueKind::Signed: p = putSigned(p, value.signedValue); break;
            case ValueKind::Real: p = putReal(p, value.real); break;
            case ValueKind::Ratio:
            case ValueKind::SignedRatio:
                *p++ = '[';
                p = putSigned(p, value.numerator);
                *p++ = ',';
                p = putSigned(p, value.denominator);
                *p++ = ']';
                break;
        }
        json.commit(p);
    }
    p = json.room(1);
    *p++ = ']';
    json.commit(p);
}

// An entry's object, composed in place: a file of many IFDs has hundreds of
// thousands, and the writer's checks per field would cost more than the text.
void writeEntry(JsonWriter& json, const StructureFacts& facts, const EntryFacts& entry, TagSpace space) {
    // The texts before the values come to 59 bytes and four 20-digit numbers to 80, 139 in all. A
    // key added below has to fit in what is left, or this number must grow; the name's length is
    // added separately.
    constexpr size_t kFixedRoom = 160;  // the keys, punctuation and four numbers
    std::string_view name = knownTagName(space, entry.tag);  // a name of ours: nothing to escape
    char* p = json.item(json.room(kFixedRoom + name.size()));
    p = putText(p, "{\"tag\":");
    p = putUnsigned(p, entry.tag);
    p = putText(p, ",\"name\":\"");
    p = putText(p, name);
    p = putText(p, "\",\"type\":");
    p = putUnsigned(p, entry.type);
    p = putText(p, ",\"count\":");
    p = putUnsigned(p, entry.count);
    p = putText(p, ",\"valueOffset\":");
    // A value held inside the entry has no offset of its own, so null is written.
    p = entry.inlineValue ? putText(p, "null") : putUnsigned(p, entry.valueOffset);
    p = putText(p, ",\"values\":");
    // The text so far ends in a key, hence commitKey and not commit: what comes next is its value,
    // not another item.
    json.commitKey(p);
    // null stands for values that are not in the file or of which none are shown. The test for
    // zero also guards the division in writeValues.
    if (entry.valuesInFile && entry.shownCount > 0) writeValues(json, shownBytes(facts, entry), entry, facts.bigEndian);
    else json.null();
    // Room is asked for again because the values have been written through the same writer since p
    // was committed.
    p = json.room(kFixedRoom);
    p = putText(p, ",\"countShown\":");
    p = putUnsigned(p, entry.shownCount);
    *p++ = '}';
    json.commit(p);
}

void writeIfd(JsonWriter& json, const StructureFacts& facts, const IfdFacts& ifd) {
    json.beginObject();
    json.key("path");
    json.plainString(ifdPath(facts, ifd.name));
    json.field("offset", ifd.offset);
    json.field("entryCount", ifd.entryCount);
    json.field("next", ifd.next);
    json.key("entries");
    json.beginArray();
    // The same tag number can have different names in different kinds of IFD, so the space is
    // taken from this IFD's kind and used for all its entries.
    TagSpace space = tagSpaceOf(ifd.name.kind);
    for (const EntryFacts& entry : ifd.entries) writeEntry(json, facts, entry, space);
    json.endArray();
    json.endObject();
}

void writeMap(JsonWriter& json, const StructureFacts& facts) {
    json.beginArray();
    for (const MapSegment& segment : facts.map) {
        json.beginObject();
        json.field("start", segment.start);
        json.field("end", segment.end);
        json.key("owners");
        json.beginArray();
        // Just the first listed owners are stored, while ownerCount is the full number. With 10
        // owners of which 8 are listed, moreOwners is 2.
        for (uint64_t i = 0; i < segment.listed; ++i) {
            writeOwner(json, facts, segment.owners[i], true);
        }
        json.endArray();
        if (segment.ownerCount > segment.listed) {
            json.field("moreOwners", segment.ownerCount - segment.listed);
        }
        // The question of sharing arises from two owners on, so a segment with one owner or none
        // has no shared key.
        if (segment.ownerCount > 1) {
            json.key("shared");
            json.boolean(sharedStretch(facts, segment));
        }
        json.endObject();
    }
    json.endArray();
}

// The first page's facts, as the fields give them, and the count of pages.
void writeImage(JsonWriter& json, const StructureFacts& facts) {
    const ImageSummary& page = facts.firstPage;
    json.beginObject();
    json.field("width", page.width);
    json.field("length", page.length);
    json.field("samplesPerPixel", page.samplesPerPixel);
    json.key("bitsPerSample");
    json.beginArray();
    // Bounded by the kept count and by kSummaryBits, so the loop stops at whichever is smaller.
    for (uint64_t i = 0; i < page.bitsKept && i < kSummaryBits; ++i) json.number(page.bits[i]);
    json.endArray();
    json.field("compression", page.compression);
    json.key("photometric");
    if (page.hasPhotometric) json.number(page.photometric);
    else json.null();
    using Ratio = std::pair<std::string_view, const uint64_t*>;
    // Both ratios are written unreduced as [numerator, denominator], for example [300,1], and
    // without the conversion to dpi that imageFactTexts makes. One flag covers the two, so they
    // are null together.
    for (const Ratio& ratio : {Ratio{"xResolution", page.xResolution}, Ratio{"yResolution", page.yResolution}}) {
        json.key(ratio.first);
        if (!page.hasResolution) {
            json.null();
            continue;
        }
        json.beginArray();
        json.number(ratio.second[0]);
        json.number(ratio.second[1]);
        json.endArray();
    }
    json.field("resolutionUnit", page.resolutionUnit);
    json.field("pages", facts.pages);
    json.endObject();
}

void writeRunFacts(JsonWriter& json, const JsonRunFacts& run) {
    if (!run.policies.empty()) {
        json.key("policies");
        json.beginArray();
        for (const std::string& policy : run.policies) json.string(policy);
        json.endArray();
    }
    // The overrides object is opened at the first choice that is not the default, and the same
    // flag closes it. A run without overrides therefore has no such key, not an empty object.
    bool any = false;
    for (size_t i = 0; i < kFindingIdCount; ++i) {
        if (run.overrides.byId[i] == SeverityChoice::Default) continue;
        if (!any) {
            json.key("overrides");
            json.beginObject();
            any = true;
        }
        // One index serves both arrays, so overrides.byId and kFindingRows must stay in the same
        // order.
        json.field(kFindingRows[i].name, severityChoiceName(run.overrides.byId[i]));
    }
    if (any) json.endObject();
}

void writeJson(JsonWriter& json, const FileResult& result, bool withMap, const JsonRunFacts* run) {
    const StructureFacts& facts = result.facts;
    // For a file that was not read, size, bytes and decode are null, but findings and ifds are
    // still written as arrays, so a reader finds the same keys.
    bool read = result.readability == Readability::Read;
    json.beginObject();
    json.key("file");
    if (!json.string(result.name)) {
        json.field("fileBytes", hexBytes(result.name));
    }
    json.key("size");
    if (read) json.number(result.size);
    else json.null();
    // The key appears when at least one hash was chosen for the run. It is then null for an unread
    // file, which tells "not computed" from "not asked for".
    if (run != nullptr && std::find(run->hashes.begin(), run->hashes.end(), true) != run->hashes.end()) {
        json.key("hashes");
        if (read) {
            json.beginObject();
            for (size_t i = 0; i < platform::kHashKindCount; ++i) {
                if (run->hashes[i]) json.field(platform::kHashNames[i], result.hashes[i]);
            }
            json.endObject();
        } else {
            json.null();
        }
    }
    json.key("byteOrder");
    // Depends on facts.tiff and not on read: a file can be read and still have null for both
    // byteOrder and bigTiff.
    if (facts.tiff) json.string(facts.bigEndian ? "MM" : "II");
    else json.null();
    json.key("bigTiff");
    if (facts.tiff) json.boolean(facts.bigTiff);
    else json.null();
    json.field("verdict", verdictName(result.verdict));
    if (!read) {
        json.field("reason", readabilityName(result.readability));
        json.field("message", checkText(unreadableText(result.readability), kJsonForm));
        if (withMap && result.readability == Readability::Folder) {
            json.key("folder");
            json.boolean(true);
        }
    }
    if (run != nullptr) writeRunFacts(json, *run);
    json.key("findings");
    json.beginArray();
    // One string for all findings, so its storage can be reused from one message to the next.
    std::string scratch;
    for (const Finding& finding : facts.findings) writeFinding(json, facts, finding, withMap, scratch);
    json.endArray();
    json.key("ifds");
    json.beginArray();
    for (const IfdFacts& ifd : facts.ifds) writeIfd(json, facts, ifd);
    json.endArray();
    json.key("bytes");
    if (read) {
        json.beginObject();
        json.field("referenced", facts.bytes.referenced);
        json.field("unreferenced", facts.bytes.unreferenced);
        json.field("overlapping", facts.bytes.overlapping);
        json.endObject();
    } else {
        json.null();
    }
    json.key("decode");
    if (read) {
        json.beginObject();
        json.field("decoded", result.decode.decoded);
        json.field("failed", result.decode.failed);
        json.field("notDecoded", result.decode.notDecoded);
        json.endObject();
    } else {
        json.null();
    }
    if (withMap) {
        json.key("image");
        // A file can be read and yet have no first page; image is then null while map is still
        // written.
        if (facts.firstPage.present) writeImage(json, facts);
        else json.null();
        json.key("map");
        if (read) writeMap(json, facts);
        else json.null();
    }
    json.endObject();
    char* p = json.room(1);
    *p++ = '\n';
    json.commit(p);
}

}  // namespace

// With run null, the hashes, policies and overrides keys are left out.
void writeJsonResult(const FileResult& result, bool withMap, std::string& out, const JsonRunFacts* run) {
    JsonWriter json{out};
    writeJson(json, result, withMap, run);
}

void writeJsonReport(const FileResult& result, bool withMap, const JsonRunFacts* run) {
    JsonWriter json{JsonWriter::ToReport{}};
    writeJson(json, result, withMap, run);
}
