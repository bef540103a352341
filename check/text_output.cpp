#include "check/text_output.h"

#include <cinttypes>
#include <cstdio>

namespace {

std::string hex(uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%" PRIx64, value);
    return buffer;
}

void writeFinding(const FileResult& result, const Finding& finding, TextEncoding encoding, std::string& out) {
    out += result.name;
    out += ": ";
    out += severityName(finding.severity);
    out += ' ';
    out += findingKind(finding.id).name;
    out += " @";
    out += hex(finding.offset);
    out += ' ';
    out += findingIfdText(result.facts, finding);
    out += ' ';
    out += finding.hasTag ? tagText(finding.space, finding.tag) : "-";
    out += ' ';
    out += findingMessage(finding, encoding);
    if (finding.hasOther) {
        out += " <> ";
        out += ownerText(result.facts, finding.other.owner);
        out += " @";
        out += hex(finding.other.start);
    }
    out += '\n';
}

}  // namespace

void writeTextResult(const FileResult& result, bool withMap, TextEncoding encoding, std::string& out) {
    for (const Finding& finding : result.facts.findings) writeFinding(result, finding, encoding, out);
    (void)withMap;
    out += result.name;
    out += ": verdict=";
    out += verdictName(result.verdict);
    if (result.verdict == Verdict::Unreadable) {
        out += ' ';
        out += japaneseText(unreadableText(result.readability), encoding);
    } else {
        out += " errors=" + std::to_string(result.errors) + " warnings=" + std::to_string(result.warnings) +
               " infos=" + std::to_string(result.infos);
    }
    out += '\n';
}
