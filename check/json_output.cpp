#include "check/json_output.h"

#include <algorithm>
#include <cstring>

#include "check/json_writer.h"
#include "check/messages.h"
#include "tiff/byte_view.h"

namespace {

void writeOwner(JsonWriter& json, const StructureFacts& facts, const Owner& owner) {
    constexpr std::string_view kKinds[] = {"header", "ifd", "value", "strip", "tile", "data"};
    json.beginObject();
    json.field("kind", kKinds[static_cast<size_t>(owner.kind)]);
    if (owner.kind != OwnerKind::Header) {
        json.field("ifd", owner.ifd < facts.ifds.size() ? ifdPath(facts, facts.ifds[owner.ifd].name) : "");
    }
    if (owner.kind == OwnerKind::Value || owner.kind == OwnerKind::PointedData || owner.kind == OwnerKind::Strip ||
        owner.kind == OwnerKind::Tile) {
        json.field("tag", owner.tag);
    }
    if (owner.kind == OwnerKind::Strip || owner.kind == OwnerKind::Tile) {
        json.field("index", owner.index);
    }
    json.endObject();
}

void writeFinding(JsonWriter& json, const StructureFacts& facts, const Finding& finding) {
    json.beginObject();
    json.field("id", findingRow(finding.id).name);
    json.field("severity", severityName(finding.severity));
    json.field("offset", finding.offset);
    json.key("ifd");
    if (finding.hasIfd) json.string(ifdPath(facts, finding.ifd));
    else json.null();
    json.key("tag");
    if (finding.hasTag) json.number(finding.tag);
    else json.null();
    json.field("message", findingMessage(facts, finding, kJsonForm));
    if (finding.omitted > 0) {
        json.field("omitted", finding.omitted);
    }
    if (finding.hasOther) {
        json.key("with");
        writeOwner(json, facts, finding.other.owner);
        json.field("withOffset", finding.other.start);
    }
    json.endObject();
}

// IEEE 754 bits as stored, read as the number they are.
template <typename Real, typename Bits>
double realFromBits(Bits bits) {
    static_assert(sizeof(Real) == sizeof(Bits));
    Real value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The values as a person reads them: integers, signed where the type is,
// RATIONAL as [numerator, denominator], ASCII as text.
void writeValues(JsonWriter& json, const EntryFacts& entry, bool bigEndian) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(entry.shown.data());
    if (entry.type == kTypeAscii) {
        std::string_view text = entry.shown;
        if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
        json.string(text);
        return;
    }
    json.beginArray();
    for (uint64_t i = 0; i < entry.shownCount; ++i) {
        switch (entry.type) {
            case kTypeSbyte: json.signedNumber(static_cast<int8_t>(bytes[i])); break;
            case kTypeSshort: json.signedNumber(static_cast<int16_t>(load16(bigEndian, bytes + 2 * i))); break;
            case kTypeSlong: json.signedNumber(static_cast<int32_t>(load32(bigEndian, bytes + 4 * i))); break;
            case kTypeSlong8: json.signedNumber(static_cast<int64_t>(load64(bigEndian, bytes + 8 * i))); break;
            case kTypeRational:
            case kTypeSrational: {
                uint32_t numerator = load32(bigEndian, bytes + 8 * i);
                uint32_t denominator = load32(bigEndian, bytes + 8 * i + 4);
                json.beginArray();
                if (entry.type == kTypeRational) {
                    json.number(numerator);
                    json.number(denominator);
                } else {
                    json.signedNumber(static_cast<int32_t>(numerator));
                    json.signedNumber(static_cast<int32_t>(denominator));
                }
                json.endArray();
                break;
            }
            case kTypeFloat: json.real(realFromBits<float>(load32(bigEndian, bytes + 4 * i))); break;
            case kTypeDouble: json.real(realFromBits<double>(load64(bigEndian, bytes + 8 * i))); break;
            default: {
                unsigned unit = static_cast<unsigned>(entry.shown.size() / entry.shownCount);
                json.number(loadUnsigned(bigEndian, bytes + unit * i, unit));
            }
        }
    }
    json.endArray();
}

void writeIfd(JsonWriter& json, const StructureFacts& facts, const IfdFacts& ifd) {
    json.beginObject();
    json.field("path", ifdPath(facts, ifd.name));
    json.field("offset", ifd.offset);
    json.field("entryCount", ifd.entryCount);
    json.field("next", ifd.next);
    json.key("entries");
    json.beginArray();
    TagSpace space = tagSpaceOf(ifd.name.kind);
    for (const EntryFacts& entry : ifd.entries) {
        json.beginObject();
        json.field("tag", entry.tag);
        json.field("name", knownTagName(space, entry.tag));
        json.field("type", entry.type);
        json.field("count", entry.count);
        json.key("valueOffset");
        if (entry.inlineValue) json.null();
        else json.number(entry.valueOffset);
        json.key("values");
        if (entry.valuesInFile && entry.shownCount > 0) writeValues(json, entry, facts.bigEndian);
        else json.null();
        json.field("countShown", entry.shownCount);
        json.endObject();
    }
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
        for (uint64_t i = 0; i < std::min<uint64_t>(segment.ownerCount, kMapOwnersListed); ++i) {
            writeOwner(json, facts, segment.owners[i]);
        }
        json.endArray();
        if (segment.ownerCount > kMapOwnersListed) {
            json.field("moreOwners", segment.ownerCount - kMapOwnersListed);
        }
        json.endObject();
    }
    json.endArray();
}

void writeRunFacts(JsonWriter& json, const JsonRunFacts& run) {
    if (!run.policies.empty()) {
        json.key("policies");
        json.beginArray();
        for (const std::string& policy : run.policies) json.string(policy);
        json.endArray();
    }
    bool any = false;
    for (size_t i = 0; i < kFindingIdCount; ++i) {
        if (run.overrides.byId[i] == SeverityChoice::Default) continue;
        if (!any) {
            json.key("overrides");
            json.beginObject();
            any = true;
        }
        json.field(kFindingRows[i].name, severityChoiceName(run.overrides.byId[i]));
    }
    if (any) json.endObject();
}

}  // namespace

void writeJsonResult(const FileResult& result, bool withMap, std::string& out, const JsonRunFacts* run) {
    JsonWriter json{out};
    const StructureFacts& facts = result.facts;
    bool read = result.readability == Readability::Read;
    json.beginObject();
    json.key("file");
    if (!json.string(result.name)) {
        json.field("fileBytes", hexBytes(result.name));
    }
    json.key("size");
    if (read) json.number(result.size);
    else json.null();
    json.key("byteOrder");
    if (facts.tiff) json.string(facts.bigEndian ? "MM" : "II");
    else json.null();
    json.key("bigTiff");
    if (facts.tiff) json.boolean(facts.bigTiff);
    else json.null();
    json.field("verdict", verdictName(result.verdict));
    if (!read) {
        json.field("reason", readabilityName(result.readability));
        json.field("message", checkText(unreadableText(result.readability), kJsonForm));
    }
    if (run != nullptr) writeRunFacts(json, *run);
    json.key("findings");
    json.beginArray();
    for (const Finding& finding : facts.findings) writeFinding(json, facts, finding);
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
    if (withMap) {
        json.key("map");
        if (read) writeMap(json, facts);
        else json.null();
    }
    json.endObject();
    out += '\n';
}
