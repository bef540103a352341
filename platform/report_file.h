// The file a report is written to (pagelens-check --html). A report that
// replaces a file is written under a name of its own in the same folder and
// renamed over its target when it is complete, so the old file stays whole
// until then and a reader never sees half of either. A target that is no
// regular file (a device, a FIFO, /dev/stdout) is written in place.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

struct ReportFile {
    std::FILE* stream = nullptr;
    std::string target;
    std::string temporary;  // empty when the target itself is written
};

// True when both paths lead to one existing file (links followed).
bool sameFile(const std::string& first, const std::string& second);

// Opens the report for writing; false when it cannot be.
bool openReportFile(const std::string& target, ReportFile& file);

// Closes the report and puts it in place of its target; false when a write,
// the close or the rename failed, and then the temporary file is gone.
bool closeReportFile(ReportFile& file);

// Closes the report and leaves its target as it was: a report abandoned half
// way is never put in place. A target written in place keeps what it got.
void discardReportFile(ReportFile& file);

}  // namespace platform
