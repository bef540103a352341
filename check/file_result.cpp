/*
 * Derives a file's verdict, severity counts and listing order from its findings, and gives the
 * enums their report names.
 */
#include "check/file_result.h"

void judge(FileResult& result) {
    // Cleared before the early return, so an unreadable file ends with zero counts.
    result.errors = result.warnings = result.infos = 0;
    if (result.readability != Readability::Read) {
        result.verdict = Verdict::Unreadable;
        return;
    }
    for (const Finding& finding : result.facts.findings) {
        // A finding stands for itself and those omitted under it: omitted = 4 counts as 5.
        uint64_t count = 1 + finding.omitted;
        switch (finding.severity) {
            case Severity::Error: result.errors += count; break;
            case Severity::Warning: result.warnings += count; break;
            case Severity::Info: result.infos += count; break;
        }
    }
    result.verdict = result.errors > 0 ? Verdict::Errors : result.warnings > 0 ? Verdict::Warnings : Verdict::Ok;
}

std::vector<uint32_t> listingOrder(const std::vector<Finding>& findings) {
    std::vector<bool> causes;
    for (const Finding& finding : findings) {
        // A cause is an index into findings; one past the end is ignored, as it would write
        // outside causes.
        if (finding.cause == kNoCause || finding.cause >= findings.size()) continue;
        if (causes.empty()) causes.resize(findings.size());
        causes[finding.cause] = true;
    }
    // causes is sized at the first valid cause, so empty here means there was none.
    if (causes.empty()) return {};
    std::vector<uint32_t> order;
    order.reserve(findings.size());
    for (uint32_t i = 0; i < findings.size(); ++i) {
        if (causes[i]) order.push_back(i);
    }
    for (uint32_t i = 0; i < findings.size(); ++i) {
        if (!causes[i]) order.push_back(i);
    }
    return order;
}

std::string_view verdictName(Verdict verdict) {
    constexpr std::string_view kNames[] = {"ok", "warnings", "errors", "unreadable"};
    return kNames[static_cast<size_t>(verdict)];
}

std::string_view readabilityName(Readability readability) {
    // Indexed by the enum's value, so the order must match Readability; the last entry is Folder,
    // which shares its name with NotRegular.
    constexpr std::string_view kNames[] = {"read", "not-found", "not-regular", "open-failed", "read-failed",
                                           "out-of-memory", "permission-denied", "name-too-long", "name-with-nul",
                                           "not-regular"};
    return kNames[static_cast<size_t>(readability)];
}
