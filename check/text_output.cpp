#include "check/text_output.h"

#include <algorithm>

#include "check/utf8.h"

// The name as given, but for control bytes, shown as '?' as ls shows them: a
// line feed in a name must not end the line and let the rest pass for one of
// ours. No such byte is part of a multi-byte character in code page 932 or UTF-8.
// A terminal or an editor may also take a C1 control, a line or paragraph
// separator or a bidirectional override for the end of a line or a turn of it:
// each such character of UTF-8, and each byte 0x80 to 0x9F outside a UTF-8
// sequence (the C1 controls of an 8-bit terminal), is one '?' too. Japanese
// output in code page 932 is read as code page 932, where those bytes lead
// double-byte characters: there they pass.
std::string shownName(const std::string& name, TextForm form) {
    const bool unicodeRules = form.encoding == TextEncoding::Utf8 || form.language == Language::English;
    std::string shown;
    shown.reserve(name.size());
    std::string_view rest = name;
    while (!rest.empty()) {
        const auto byte = static_cast<unsigned char>(rest[0]);
        if (byte < 0x20 || byte == 0x7f) {
            shown += '?';
            rest.remove_prefix(1);
            continue;
        }
        uint32_t codePoint = 0;
        const size_t length = unicodeRules ? utf8SequenceLength(rest, codePoint) : 0;
        if (length > 1 && movesTheLine(codePoint)) {
            shown += '?';
        } else if (length == 0 && unicodeRules && byte >= 0x80 && byte <= 0x9F) {
            shown += '?';
        } else {
            shown.append(rest.substr(0, length == 0 ? 1 : length));
        }
        rest.remove_prefix(length == 0 ? 1 : length);
    }
    return shown;
}

namespace {

void writeFinding(const std::string& name, const FileResult& result, const Finding& finding, TextForm form,
                  std::string& out) {
    out += name;
    out += ": ";
    out += severityName(finding.severity);
    out += ' ';
    out += findingRow(finding.id).name;
    out += " @0x";
    appendHex(out, finding.offset);
    out += ' ';
    appendFindingIfdText(out, result.facts, finding);
    out += ' ';
    if (finding.hasTag) appendTagText(out, finding.space, finding.tag);
    else out += '-';
    out += ' ';
    appendFindingMessage(out, result.facts, finding, form);
    if (finding.hasOther) {
        out += " <> ";
        out += ownerText(result.facts, finding.other.owner);
        out += " @0x";
        appendHex(out, finding.other.start);
    }
    out += '\n';
}

void writeMap(const std::string& name, const FileResult& result, std::string& out, TextFlush flush) {
    for (const MapSegment& segment : result.facts.map) {
        out += name;
        out += ": map @0x";
        appendHex(out, segment.start);
        out += "..0x";
        appendHex(out, segment.end);
        out += ' ';
        out += std::to_string(segment.end - segment.start);
        if (segment.ownerCount == 0) out += " unreferenced";
        for (uint64_t i = 0; i < segment.listed; ++i) {
            out += i == 0 ? " " : "; ";
            out += ownerText(result.facts, segment.owners[i]);
        }
        if (segment.ownerCount > segment.listed) {
            out += "; +" + std::to_string(segment.ownerCount - segment.listed) + " more";
        }
        out += '\n';
        flushFull(out, flush);
    }
}

}  // namespace

void writeTextResult(const FileResult& result, bool withMap, TextForm form, std::string& out,
                     TextFlush flush) {
    const std::string name = shownName(result.name, form);
    for (const Finding& finding : result.facts.findings) {
        writeFinding(name, result, finding, form, out);
        flushFull(out, flush);
    }
    if (withMap) writeMap(name, result, out, flush);
    out += name;
    out += ": verdict=";
    out += verdictName(result.verdict);
    if (result.verdict == Verdict::Unreadable) {
        out += ' ';
        out += checkText(unreadableText(result.readability), form);
    } else {
        out += " errors=" + std::to_string(result.errors) + " warnings=" + std::to_string(result.warnings) +
               " infos=" + std::to_string(result.infos);
        for (size_t i = 0; i < platform::kHashKindCount; ++i) {
            if (result.hashes[i].empty()) continue;
            out += ' ';
            out += platform::kHashNames[i];
            out += '=';
            out += result.hashes[i];
        }
    }
    out += '\n';
}

void writeTextTotals(const BatchTotals& totals, TextForm form, std::string& out) {
    const auto verdicts = [&](Verdict verdict) { return totals.byVerdict[static_cast<size_t>(verdict)]; };
    appendPattern(out, checkText(check_texts::kTotals, form),
                  {totals.files, verdicts(Verdict::Ok), verdicts(Verdict::Warnings), verdicts(Verdict::Errors),
                   verdicts(Verdict::Unreadable)},
                  form.digits);
    const std::vector<FindingId> ids = mostFrequentIds(totals, kTotalsIdsListed);
    if (!ids.empty()) {
        std::string list;
        for (FindingId id : ids) {
            if (!list.empty()) list += ", ";
            // "ID=N", never " ID ", so that a grep for a finding's lines
            // does not take this one too.
            list += findingRow(id).name;
            list += '=';
            appendGrouped(list, totals.filesWithId[static_cast<size_t>(id)]);
        }
        appendPattern(out, checkText(check_texts::kTotalsIds, form), {list});
    }
    out += '\n';
}
