// The HTML report of pagelens-check: each file's result handed to the HTML
// writer as soon as it is checked. The writer's input borrows from the result
// and from texts made here for the one call; nothing is kept after it, so the
// report of any number of files needs the memory of its largest file only.
#pragma once

#include "check/file_result.h"
#include "check/html_report.h"

// Writes the section of one file; result must hold its byte map when it was read.
void writeHtmlResult(HtmlReport& report, const FileResult& result);
