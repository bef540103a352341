/*
 * Turns one JSON line back into the structures the HTML writer takes and has them written as one
 * file's section. renderJsonLine parses the line and hands the document to renderFile, which reads
 * it through a LineReader; the first member found wanting sets the problem and throws Refused,
 * which unwinds to renderJsonLine. Text is read as views into the parsed document, which therefore
 * has to live until the section is written. The verdict is worked out again by judge() and
 * compared with the line's own. Totals and report are changed only after the last check, so a
 * refused line leaves both as they were.
 */
#include "check/html_from.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "check/html_output.h"
#include "check/image_facts.h"
#include "check/messages.h"
#include "tiff/severity_overrides.h"

namespace {

using Json = nlohmann::json;
namespace ct = check_texts;

// Thrown where a line is found wanting, caught where it was started: the
// problem is already set.
struct Refused {};

// Reads the members of one line, each named by its path for the problem.
struct LineReader {
    JsonLineProblem& problem;

    // Sets the problem before throwing, since Refused carries nothing. Being noreturn, it lets
    // callers use a value straight after the check that would have refused it. Only the address of
    // text is kept, so it must outlive the problem, as the constants passed here do.
    [[noreturn]] void refuse(const ct::CheckText& text, std::string field) {
        problem = {&text, std::move(field)};
        throw Refused{};
    }
    // For a member that is missing or has the wrong JSON type; badValue is for one that can be
    // read but whose content is not accepted.
    [[noreturn]] void badField(const std::string& path) { refuse(ct::kHtmlFromBadField, path); }
    [[noreturn]] void badValue(const std::string& path) { refuse(ct::kHtmlFromBadValue, path); }

    // The member, or null when the object has none.
    static const Json* find(const Json& object, std::string_view key) {
        // On a value that is not an object, find gives end(), so the member counts as missing and
        // nothing throws. The pointer returned leads into the parsed document.
        const auto at = object.find(key);
        return at == object.end() ? nullptr : &*at;
    }
    const Json& need(const Json& object, std::string_view key, const std::string& path) {
        const Json* value = find(object, key);
        if (value == nullptr) badField(path);
        return *value;
    }
    uint64_t number(const Json& value, const std::string& path) {
        // True only for an integer written without a minus sign, a fraction or an exponent: -1 and
        // 1.0 are refused. So is an integer too large for 64 bits, which the parser stores as
        // floating point, so get never wraps.
        if (!value.is_number_unsigned()) badField(path);
        return value.get<uint64_t>();
    }
    std::string_view text(const Json& value, const std::string& path) {
        if (!value.is_string()) badField(path);
        // get_ref gives the string inside the document, not a copy, so the view lasts as long as
        // the document does.
        return value.get_ref<const std::string&>();
    }
    bool boolean(const Json& value, const std::string& path) {
        if (!value.is_boolean()) badField(path);
        return value.get<bool>();
    }
    const Json& array(const Json& value, const std::string& path) {
        if (!value.is_array()) badField(path);
        return value;
    }
    const Json& object(const Json& value, const std::string& path) {
        if (!value.is_object()) badField(path);
        return value;
    }
    uint64_t number(const Json& object, std::string_view key, const std::string& path) {
        return number(need(object, key, path), path);
    }
    std::string_view text(const Json& object, std::string_view key, const std::string& path) {
        return text(need(object, key, path), path);
    }
};

std::string member(const std::string& path, std::string_view key) {
    std::string made = path;
    // No dot in front of a top-level key: member("", "size") is "size", while
    // member("findings[2]", "detail") is "findings[2].detail".
    if (!made.empty()) made += '.';
    made += key;
    return made;
}

std::string item(const std::string& path, size_t index) {
    return path + '[' + std::to_string(index) + ']';
}

// The value of a name the writers give, by the table they take it from.
template <typename Value, size_t N>
std::optional<Value> named(std::string_view name, std::string_view (&names)(Value), const Value (&values)[N]) {
    // Compares with the names the function returns, so no second list of spellings has to be kept
    // in step. An unknown name gives nullopt, and the caller refuses it.
    for (Value value : values) {
        if (names(value) == name) return value;
    }
    return std::nullopt;
}

// A value left out of these arrays is refused even if its name function knows it, so a new
// enumerator has to be added here as well.
constexpr Verdict kVerdictValues[] = {Verdict::Ok, Verdict::Warnings, Verdict::Errors, Verdict::Unreadable};
constexpr Severity kSeverityValues[] = {Severity::Error, Severity::Warning, Severity::Info};
constexpr OwnerKind kOwnerKinds[] = {OwnerKind::Header, OwnerKind::IfdTable, OwnerKind::Value,
                                     OwnerKind::Strip,  OwnerKind::Tile,     OwnerKind::PointedData};
// Every reason but Folder, which the JSON tells by "folder" beside "not-regular".
constexpr Readability kReasons[] = {Readability::NotFound,     Readability::NotRegular,       Readability::OpenFailed,
                                    Readability::ReadFailed,   Readability::OutOfMemory,      Readability::PermissionDenied,
                                    Readability::NameTooLong,  Readability::NameWithNul};

// named() takes a function of exactly the type string_view(Value) and deduces Value from it. These
// wrappers give it that type.
std::string_view ownerKindNameOf(OwnerKind kind) { return ownerKindName(kind); }
std::string_view severityNameOf(Severity severity) { return severityName(severity); }

// The bytes of a name that is not UTF-8, from its "fileBytes" digits.
std::string bytesFromHex(LineReader& in, std::string_view digits, const std::string& path) {
    // Checked first, so that the loop below always finds two digits for a byte.
    if (digits.size() % 2 != 0) in.badValue(path);
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        for (char c : digits.substr(i, 2)) {
            const std::string_view hex = "0123456789abcdef";
            const size_t at = hex.find(c);
            if (at == std::string_view::npos) in.badValue(path);
            // The first digit ends up in the high half: for "e9", 14 and then 14 * 16 + 9 = 233,
            // the byte 0xE9. Only lowercase digits are found in the table; "E9" is refused.
            value = value * 16 + static_cast<unsigned>(at);
        }
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// What the HTML shows of a finding beside its message, kept from the line.
struct FindingPlace {
    std::string_view ifdPath;
    std::string_view tagName;
};

void readFinding(LineReader& in, const Json& value, const std::string& path, FileResult& result,
                 FindingPlace& place) {
    in.object(value, path);
    Finding finding;
    const std::string idPath = member(path, "id");
    const std::optional<FindingId> id = findingIdNamed(in.text(value, "id", idPath));
    if (!id) in.badValue(idPath);
    finding.id = *id;
    const std::string severityPath = member(path, "severity");
    const std::optional<Severity> severity = named(in.text(value, "severity", severityPath), severityNameOf, kSeverityValues);
    if (!severity) in.badValue(severityPath);
    finding.severity = *severity;
    finding.offset = in.number(value, "offset", member(path, "offset"));
    const Json& ifd = in.need(value, "ifd", member(path, "ifd"));
    // The key must be there even for a finding without an IFD: null says there is none, while a
    // missing key is refused by need().
    if (!ifd.is_null()) {
        finding.hasIfd = true;
        place.ifdPath = in.text(ifd, member(path, "ifd"));
    }
    const Json& tag = in.need(value, "tag", member(path, "tag"));
    if (!tag.is_null()) {
        const uint64_t number = in.number(tag, member(path, "tag"));
        // Compared before the cast to 16 bits, which would turn 65536 into tag 0.
        if (number > UINT16_MAX) in.badValue(member(path, "tag"));
        finding.hasTag = true;
        finding.tag = static_cast<uint16_t>(number);
        place.tagName = in.text(value, "tagName", member(path, "tagName"));
    }
    const std::string detailPath = member(path, "detail");
    const Json& detail = in.array(in.need(value, "detail", detailPath), detailPath);
    // The line must give exactly as many numbers as the array holds: fewer would leave some unset
    // for the message, more would be written past its end.
    if (detail.size() != std::size(finding.detail)) in.badValue(detailPath);
    for (size_t i = 0; i < detail.size(); ++i) finding.detail[i] = in.number(detail[i], item(detailPath, i));
    if (const Json* omitted = LineReader::find(value, "omitted")) finding.omitted = in.number(*omitted, member(path, "omitted"));
    if (const Json* note = LineReader::find(value, "note")) {
        // When present, the raw bytes are taken in place of "note", whose text is then not read.
        // They are looked for only beside a "note".
        const Json* bytes = LineReader::find(value, "noteBytes");
        if (bytes != nullptr) result.facts.notes.push_back(bytesFromHex(in, in.text(*bytes, member(path, "noteBytes")),
                                                                       member(path, "noteBytes")));
        else result.facts.notes.emplace_back(in.text(*note, member(path, "note")));
        // Taken after the push, so notes are numbered from 1: the first one gets 1, not 0.
        finding.note = static_cast<uint32_t>(result.facts.notes.size());
    }
    if (const Json* cause = LineReader::find(value, "cause")) {
        const uint64_t index = in.number(*cause, member(path, "cause"));
        // Limited before the cast, so that a larger index cannot wrap to the number of some other
        // finding; it becomes kNoCause. Whether a smaller index names a finding of this line is
        // checked in renderFile, which knows how many there are.
        finding.cause = static_cast<uint32_t>(std::min<uint64_t>(index, kNoCause));
    }
    result.facts.findings.push_back(finding);
}

// The first page's facts, as --map writes them under "image".
void readImage(LineReader& in, const Json& value, FileResult& result) {
    const std::string path = "image";
    in.object(value, path);
    ImageSummary& page = result.facts.firstPage;
    // Makes writeResultSection show the image facts; for a line whose "image" is null this
    // function is not called and the flag is not set.
    page.present = true;
    page.width = in.number(value, "width", member(path, "width"));
    page.length = in.number(value, "length", member(path, "length"));
    page.samplesPerPixel = in.number(value, "samplesPerPixel", member(path, "samplesPerPixel"));
    const std::string bitsPath = member(path, "bitsPerSample");
    const Json& bits = in.array(in.need(value, "bitsPerSample", bitsPath), bitsPath);
    // The loop below writes into page.bits by index, so a longer list is refused before anything
    // is stored.
    if (bits.size() > kSummaryBits) in.badValue(bitsPath);
    page.bitsKept = bits.size();
    for (size_t i = 0; i < bits.size(); ++i) page.bits[i] = in.number(bits[i], item(bitsPath, i));
    page.compression = in.number(value, "compression", member(path, "compression"));
    const Json& photometric = in.need(value, "photometric", member(path, "photometric"));
    page.hasPhotometric = !photometric.is_null();
    if (page.hasPhotometric) page.photometric = in.number(photometric, member(path, "photometric"));
    const Json& x = in.need(value, "xResolution", member(path, "xResolution"));
    const Json& y = in.need(value, "yResolution", member(path, "yResolution"));
    page.hasResolution = !x.is_null();
    // Both resolutions or neither: hasResolution is taken from x alone, and the loop below would
    // otherwise find a null y where it needs a pair.
    if (x.is_null() != y.is_null()) in.badValue(member(path, "yResolution"));
    if (page.hasResolution) {
        for (const auto& [ratio, key] : {std::pair{&x, "xResolution"}, std::pair{&y, "yResolution"}}) {
            const std::string ratioPath = member(path, key);
            const Json& pair = in.array(*ratio, ratioPath);
            if (pair.size() != 2) in.badValue(ratioPath);
            // Tells the two rounds apart by address: the round whose ratio is x fills xResolution,
            // the other yResolution.
            uint64_t* target = ratio == &x ? page.xResolution : page.yResolution;
            target[0] = in.number(pair[0], item(ratioPath, 0));
            target[1] = in.number(pair[1], item(ratioPath, 1));
        }
    }
    page.resolutionUnit = in.number(value, "resolutionUnit", member(path, "resolutionUnit"));
    // Read from within "image", but kept beside the first page's facts and not in them.
    result.facts.pages = in.number(value, "pages", member(path, "pages"));
}

// The owner of a stretch as the HTML names it.
HtmlOwner readOwner(LineReader& in, const Json& value, const std::string& path, OwnerKind& kind) {
    in.object(value, path);
    const std::string kindPath = member(path, "kind");
    const std::optional<OwnerKind> named_ = named(in.text(value, "kind", kindPath), ownerKindNameOf, kOwnerKinds);
    if (!named_) in.badValue(kindPath);
    // Handed back apart from the owner, because readMap needs it to choose the range's kind.
    kind = *named_;
    HtmlOwner owner;
    // A header is not asked for an "ifd"; the other kinds are refused without one.
    if (kind != OwnerKind::Header) owner.ifdPath = in.text(value, "ifd", member(path, "ifd"));
    switch (kind) {
        case OwnerKind::Header:
        case OwnerKind::IfdTable: break;
        case OwnerKind::Value:
        case OwnerKind::PointedData: {
            const uint64_t tag = in.number(value, "tag", member(path, "tag"));
            if (tag > UINT16_MAX) in.badValue(member(path, "tag"));
            owner.tag = static_cast<uint16_t>(tag);
            owner.tagName = in.text(value, "tagName", member(path, "tagName"));
            break;
        }
        case OwnerKind::Strip:
        case OwnerKind::Tile:
            owner.piece = kind == OwnerKind::Strip ? PieceKind::Strip : PieceKind::Tile;
            owner.pieceNumber = in.number(value, "index", member(path, "index"));
            break;
    }
    return owner;
}

// The byte map: its ranges, and the owners they borrow, which are all read
// first so that the spans into them stay valid.
void readMap(LineReader& in, const Json& value, std::vector<HtmlOwner>& owners, std::vector<HtmlRange>& map) {
    const std::string path = "map";
    in.array(value, path);
    // A first pass that counts the owners of the whole map, and checks on the way that each
    // segment is an object with an "owners" array.
    size_t listed = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string segmentPath = item(path, i);
        in.object(value[i], segmentPath);
        listed += in.array(in.need(value[i], "owners", member(segmentPath, "owners")), member(segmentPath, "owners")).size();
    }
    // The second pass pushes exactly this many owners, so the vector never reallocates. If it did,
    // the spans in ranges already made would point to freed memory.
    owners.reserve(listed);
    map.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& segment = value[i];
        const std::string segmentPath = item(path, i);
        HtmlRange range;
        range.start = in.number(segment, "start", member(segmentPath, "start"));
        range.end = in.number(segment, "end", member(segmentPath, "end"));
        // operator[] on a const object needs the key to exist; the first pass has made sure of it.
        const Json& listedOwners = segment["owners"];
        if (const Json* more = LineReader::find(segment, "moreOwners")) {
            range.moreOwners = in.number(*more, member(segmentPath, "moreOwners"));
        }
        // Where this segment's owners begin in the common vector. If the first segment lists two
        // owners, the second starts at 2.
        const size_t first = owners.size();
        OwnerKind firstKind = OwnerKind::Header;
        for (size_t k = 0; k < listedOwners.size(); ++k) {
            OwnerKind kind;
            owners.push_back(readOwner(in, listedOwners[k], item(member(segmentPath, "owners"), k), kind));
            if (k == 0) firstKind = kind;
        }
        const uint64_t ownerCount = listedOwners.size() + range.moreOwners;
        // The range's kind comes from its first listed owner, so a count of further owners with
        // none listed has nothing to take it from and is refused.
        if (listedOwners.empty() && ownerCount > 0) in.badValue(member(segmentPath, "owners"));
        // The header alone needs no owner beside its kind, as the report draws it.
        size_t shown = listedOwners.size();
        // The owner stays in the vector, but the span over it is empty.
        if (ownerCount == 1 && firstKind == OwnerKind::Header) shown = 0;
        range.kind = ownerCount == 0 ? RangeKind::Unreferenced : rangeKind(firstKind);
        range.owners = std::span<const HtmlOwner>(owners).subspan(first, shown);
        range.overlap = ownerCount > 1;
        // "shared" is asked for only where there are at least two owners; for other ranges it is
        // not read.
        if (range.overlap) range.shared = in.boolean(in.need(segment, "shared", member(segmentPath, "shared")),
                                                     member(segmentPath, "shared"));
        map.push_back(range);
    }
}

void renderFile(LineReader& in, const Json& line, HtmlReport& report, BatchTotals& totals) {
    if (!line.is_object()) in.refuse(ct::kHtmlFromNotJson, {});
    // Has a message of its own, given before any other member is read. It also lets line["map"] be
    // used further down, as the key is then known to exist.
    if (!line.contains("map")) in.refuse(ct::kHtmlFromNoMap, {});
    FileResult result;
    if (const Json* bytes = LineReader::find(line, "fileBytes")) {
        result.name = bytesFromHex(in, in.text(*bytes, "fileBytes"), "fileBytes");
    } else {
        result.name = in.text(line, "file", "file");
    }
    const std::optional<Verdict> verdict = named(in.text(line, "verdict", "verdict"), verdictName, kVerdictValues);
    if (!verdict) in.badValue("verdict");
    // An unreadable file must give a reason and its size is not read; any other must give a size.
    if (*verdict == Verdict::Unreadable) {
        const std::optional<Readability> reason = named(in.text(line, "reason", "reason"), readabilityName, kReasons);
        if (!reason) in.badValue("reason");
        result.readability = *reason;
        // Must follow the reason, as it replaces what that has set.
        if (const Json* folder = LineReader::find(line, "folder"); folder != nullptr && in.boolean(*folder, "folder")) {
            result.readability = Readability::Folder;
        }
    } else {
        result.size = in.number(line, "size", "size");
    }
    const Json& bigTiff = in.need(line, "bigTiff", "bigTiff");
    result.facts.bigTiff = !bigTiff.is_null() && in.boolean(bigTiff, "bigTiff");
    if (const Json* hashes = LineReader::find(line, "hashes"); hashes != nullptr && !hashes->is_null()) {
        in.object(*hashes, "hashes");
        for (const auto& [name, digest] : hashes->items()) {
            const auto known = std::find(platform::kHashNames.begin(), platform::kHashNames.end(), name);
            if (known == platform::kHashNames.end()) in.badValue(member("hashes", name));
            // A digest's place in the result is the place of its name in kHashNames, whatever
            // order the line gives them in.
            result.hashes[static_cast<size_t>(known - platform::kHashNames.begin())] =
                in.text(digest, member("hashes", name));
        }
    }

    const Json& findings = in.array(in.need(line, "findings", "findings"), "findings");
    // Runs parallel to facts.findings, to which readFinding adds exactly one entry a call, so one
    // index serves for both.
    std::vector<FindingPlace> places(findings.size());
    for (size_t i = 0; i < findings.size(); ++i) {
        readFinding(in, findings[i], item("findings", i), result, places[i]);
        // Compared with the length of the whole list and not with what has been read so far, as a
        // cause may stand after its finding. With three findings, 2 is accepted and 3 refused.
        if (result.facts.findings.back().cause != kNoCause && result.facts.findings.back().cause >= findings.size()) {
            in.badValue(member(item("findings", i), "cause"));
        }
    }
    // Only the number of IFDs is used; the entries themselves are not looked into.
    const size_t ifdCount = in.array(in.need(line, "ifds", "ifds"), "ifds").size();
    const Json& image = in.need(line, "image", "image");
    if (!image.is_null()) readImage(in, image, result);
    std::vector<HtmlOwner> owners;
    std::vector<HtmlRange> map;
    const Json& mapValue = line["map"];
    // An unreadable file has no ranges: its "map" must be there, but null.
    if (*verdict != Verdict::Unreadable) readMap(in, mapValue, owners, map);
    else if (!mapValue.is_null()) in.badField("map");

    // The verdict and the counts as the check made them, from the findings.
    judge(result);
    // The last check that can refuse the line. countFile has to stay below it, or a refused line
    // would be counted in the totals.
    if (result.verdict != *verdict) in.badValue("verdict");
    countFile(totals, result);

    const TextForm form{report.language, TextEncoding::Utf8};
    const std::vector<uint32_t> order = listingOrder(result.facts.findings);
    const size_t listedFindings = std::min(result.facts.findings.size(), kMaxListedFindings);
    std::vector<std::string> messages;
    // Room for all that will be pushed: if the vector grew, its strings would move, and a view
    // taken of an earlier message would be left dangling.
    messages.reserve(listedFindings);
    std::vector<HtmlFinding> made(result.facts.findings.size());
    for (size_t i = 0; i < made.size(); ++i) {
        // An empty order means the findings are listed as they stand. Otherwise order[i] is the
        // finding shown in row i, and its place has to be looked up by that same index.
        const size_t at = order.empty() ? i : order[i];
        const Finding& finding = result.facts.findings[at];
        made[i].id = findingRow(finding.id).name;
        made[i].severity = htmlSeverity(finding.severity);
        // Findings past the listing limit keep only their id and severity. They stay in the array,
        // so its size is still the full number.
        if (i >= listedFindings) continue;
        made[i].offset = finding.offset;
        made[i].ifdPath = places[at].ifdPath;
        if (finding.hasTag) {
            made[i].tag = finding.tag;
            made[i].tagName = places[at].tagName;
        }
        messages.push_back(findingMessage(result.facts, finding, form));
        made[i].message = messages.back();
    }

    writeResultSection(report, result, ifdCount, made, map);
}

}  // namespace

bool renderJsonLine(std::string_view line, HtmlReport& report, BatchTotals& totals, JsonLineProblem& problem) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    const Json parsed = Json::parse(line, nullptr, false);
    problem = {};
    if (parsed.is_discarded()) {
        problem.text = &ct::kHtmlFromNotJson;
        return false;
    }
    LineReader in{problem};
    try {
        renderFile(in, parsed, report, totals);
    } catch (const Refused&) {
        return false;
    }
    return true;
}
