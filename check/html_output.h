// The HTML report of pagelens-check: each file's result handed to the HTML
// writer as soon as it is checked. The writer's input borrows from the result
// and from texts made here for the one call; nothing is kept after it, so the
// report of any number of files needs the memory of its largest file only.
#pragma once

#include <span>

#include "check/file_result.h"
#include "check/html_report.h"

// The writer's words for the checker's: a range by its first owner, a
// finding's severity, a file's verdict, a digest's algorithm ("SHA-256").
RangeKind rangeKind(OwnerKind kind);
HtmlSeverity htmlSeverity(Severity severity);
HtmlVerdict htmlVerdict(Verdict verdict);
std::string_view hashLabel(platform::HashKind kind);

// Writes the section of one file; result must hold its byte map when it was read.
void writeHtmlResult(HtmlReport& report, const FileResult& result);
// Writes the section of one file from its result, with its findings and map
// as the caller made them (from the check, or read back from JSON).
void writeResultSection(HtmlReport& report, const FileResult& result, uint64_t ifdCount,
                        std::span<const HtmlFinding> findings, std::span<const HtmlRange> map);
