/*
 * Turns a checked file's result into the plain structures the HTML writer takes, and writes its
 * section. writeHtmlResult builds the owners, ranges and findings from the facts, then passes them
 * to writeResultSection, which adds the verdict, counts, hashes and image facts. Results read back
 * from JSON enter at writeResultSection, so both routes share that last step. The structures
 * borrow from vectors local to these functions, so the section has to be written before they
 * return.
 */
#include "check/html_output.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/image_facts.h"
#include "check/messages.h"

// Strips and tiles both become image data; which of the two a range holds is told by its owners.
// The return after the switch serves a value outside the enumeration.
RangeKind rangeKind(OwnerKind kind) {
    switch (kind) {
        case OwnerKind::Header: return RangeKind::Header;
        case OwnerKind::IfdTable: return RangeKind::IfdTable;
        case OwnerKind::Value: return RangeKind::Value;
        case OwnerKind::Strip:
        case OwnerKind::Tile: return RangeKind::ImageData;
        case OwnerKind::PointedData: return RangeKind::OtherData;
    }
    return RangeKind::OtherData;
}

// A value outside the enumeration counts as Info, the mildest.
HtmlSeverity htmlSeverity(Severity severity) {
    switch (severity) {
        case Severity::Error: return HtmlSeverity::Error;
        case Severity::Warning: return HtmlSeverity::Warning;
        case Severity::Info: return HtmlSeverity::Info;
    }
    return HtmlSeverity::Info;
}

// A value outside the enumeration counts as Unreadable, so it can never pass for Ok.
HtmlVerdict htmlVerdict(Verdict verdict) {
    switch (verdict) {
        case Verdict::Ok: return HtmlVerdict::Ok;
        case Verdict::Warnings: return HtmlVerdict::Warnings;
        case Verdict::Errors: return HtmlVerdict::Errors;
        case Verdict::Unreadable: return HtmlVerdict::Unreadable;
    }
    return HtmlVerdict::Unreadable;
}

std::string_view hashLabel(platform::HashKind kind) {
    // Indexed by the enumerator's value, so the order must follow platform::HashKind. A kind added
    // without a label still compiles and gets an empty one.
    constexpr std::string_view kLabels[platform::kHashKindCount] = {"MD5", "SHA-1", "SHA-256", "SHA-512"};
    return kLabels[static_cast<size_t>(kind)];
}

namespace {

// A strip or tile is named by its number, a value or pointed-to data by its
// field, an IFD table by its path alone.
HtmlOwner htmlOwner(const Owner& owner, const std::vector<std::string>& ifdPaths) {
    HtmlOwner made;
    // An owner whose IFD number is not in the list keeps the path it starts with, instead of
    // reading past the end.
    if (owner.ifd < ifdPaths.size()) made.ifdPath = ifdPaths[owner.ifd];
    switch (owner.kind) {
        case OwnerKind::Header:
        case OwnerKind::IfdTable: break;
        case OwnerKind::Value:
        case OwnerKind::PointedData:
            made.tag = owner.tag;
            made.tagName = knownTagName(owner.space, owner.tag);
            break;
        case OwnerKind::Strip:
        case OwnerKind::Tile:
            made.piece = owner.kind == OwnerKind::Strip ? PieceKind::Strip : PieceKind::Tile;
            made.pieceNumber = owner.index;
            break;
    }
    return made;
}

}  // namespace

void writeHtmlResult(HtmlReport& report, const FileResult& result) {
    const StructureFacts& facts = result.facts;
    // One path for each IFD, at the IFD's own index, so that htmlOwner can look it up by
    // owner.ifd.
    std::vector<std::string> ifdPaths;
    ifdPaths.reserve(facts.ifds.size());
    for (const IfdFacts& ifd : facts.ifds) ifdPaths.push_back(ifdPath(facts, ifd.name));

    // The owners first, all of them, so that the ranges' spans into them stay valid.
    std::vector<HtmlOwner> owners;
    // An upper limit: a header that stands alone is counted here but not pushed below. Too much
    // room does no harm, while too little would let the vector move under the spans.
    size_t listedOwners = 0;
    for (const MapSegment& segment : facts.map) {
        listedOwners += static_cast<size_t>(segment.listed);
    }
    owners.reserve(listedOwners);
    std::vector<HtmlRange> map;
    map.reserve(facts.map.size());
    for (const MapSegment& segment : facts.map) {
        size_t listed = static_cast<size_t>(segment.listed);
        // The header alone needs no owner beside its kind; where it overlaps
        // another structure, it is named among the owners.
        if (segment.ownerCount == 1 && segment.owners[0].kind == OwnerKind::Header) listed = 0;
        const size_t first = owners.size();
        for (const Owner& owner : std::span(segment.owners, listed)) owners.push_back(htmlOwner(owner, ifdPaths));
        HtmlRange range;
        range.start = segment.start;
        range.end = segment.end;
        // The first owner decides the kind, also where several overlap.
        range.kind = segment.ownerCount == 0 ? RangeKind::Unreferenced : rangeKind(segment.owners[0].kind);
        range.owners = std::span(owners).subspan(first, listed);
        // Uses segment.listed and not the local listed, which may have been set to 0: for a lone
        // header that is listed, 1 - 1 gives 0 further owners, not 1. With five owners of which
        // three are listed, it gives 2.
        range.moreOwners = segment.ownerCount - segment.listed;
        range.overlap = segment.ownerCount > 1;
        range.shared = range.overlap && sharedStretch(facts, segment);
        map.push_back(range);
    }

    // Only the findings the writer lists need their texts; the causes come first.
    const std::vector<uint32_t> order = listingOrder(facts.findings);
    const size_t listedFindings = std::min(facts.findings.size(), kMaxListedFindings);
    std::vector<std::string> messages, findingIfds;
    messages.reserve(listedFindings);
    findingIfds.reserve(listedFindings);
    std::vector<HtmlFinding> findings(facts.findings.size());
    for (size_t i = 0; i < findings.size(); ++i) {
        // An empty order means the findings are taken as they stand.
        const Finding& finding = facts.findings[order.empty() ? i : order[i]];
        HtmlFinding& made = findings[i];
        made.id = findingRow(finding.id).name;
        made.severity = htmlSeverity(finding.severity);
        // Past the limit only id and severity are filled in, but the entry stays, so the array
        // still has the full number of findings.
        if (i >= listedFindings) continue;
        made.offset = finding.offset;
        // At most listedFindings strings are pushed, for which room is reserved, so back() is not
        // moved by a later push.
        findingIfds.push_back(finding.hasIfd ? ifdPath(facts, finding.ifd) : std::string());
        made.ifdPath = findingIfds.back();
        if (finding.hasTag) {
            made.tag = finding.tag;
            made.tagName = knownTagName(finding.space, finding.tag);
        }
        messages.push_back(findingMessage(result.facts, finding, TextForm{report.language, TextEncoding::Utf8}));
        made.message = messages.back();
    }

    writeResultSection(report, result, facts.ifds.size(), findings, map);
}

void writeResultSection(HtmlReport& report, const FileResult& result, uint64_t ifdCount,
                        std::span<const HtmlFinding> findings, std::span<const HtmlRange> map) {
    const StructureFacts& facts = result.facts;
    HtmlFile file;
    file.name = result.name;
    file.verdict = htmlVerdict(result.verdict);
    file.errors = result.errors;
    file.warnings = result.warnings;
    file.infos = result.infos;
    // A file that was read has a size, any other a reason in the report's language; never both are
    // set.
    if (result.readability == Readability::Read) {
        file.size = result.size;
    } else {
        file.reason = checkText(unreadableText(result.readability), TextForm{report.language, TextEncoding::Utf8});
    }
    // Passed in and not taken from facts.ifds, which renderFile in check/html_from.cpp leaves
    // empty: it knows only the count.
    file.ifdCount = ifdCount;
    file.bigTiff = facts.bigTiff;
    file.findings = findings;
    file.map = map;
    std::vector<HtmlHash> hashes;
    for (size_t i = 0; i < platform::kHashKindCount; ++i) {
        // A hash with no digest is left out: if only SHA-256 has one, the list has that single
        // entry.
        if (!result.hashes[i].empty()) hashes.push_back({hashLabel(static_cast<platform::HashKind>(i)), result.hashes[i]});
    }
    // Set after the loop, since a push may move the entries.
    file.hashes = hashes;
    const ImageFactTexts texts = imageFactTexts(facts, report.language);
    // Declared outside the condition below, because file.image keeps its address and the writer
    // reads it afterwards.
    const HtmlImageFacts image{texts.size,        texts.bitDepth,   texts.photometric,
                               texts.compression, texts.resolution, facts.pages};
    if (facts.firstPage.present) file.image = &image;
    writeHtmlFileSection(report, file);
}
