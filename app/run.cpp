#include "app/run.h"

#include <string>

#include "app/command_line.h"
#include "platform/finder.h"
#include "platform/path_split.h"
#include "platform/streams.h"
#include "report/text_format.h"
#include "report/texts.h"
#include "tiff/load.h"

namespace {

// Visits the matches in the finder's order. A directory, "." and ".." are passed
// over; every other match is loaded and reported, and the first failure ends it.
int visitMatches(platform::FileFinder& finder, InspectionContext& context, std::string& displayName) {
    std::string path;
    bool more = true;
    while (more) {
        more = platform::findNextFile(finder);
        if (platform::isDotsMatch(finder)) continue;
        path = platform::matchFullPath(finder);
        if (platform::isDirectoryMatch(finder)) continue;
        platform::PathParts parts;
        if (platform::splitPath(path, parts) != 0) return kRunFailed;
        displayName = parts.name + parts.extension;
        context.filePath = &path;
        context.displayName = &displayName;
        if (loadTiffFile(context) != 1) return kRunFailed;
        if (reportFile(context) != 1) return kRunFailed;
        ++context.fileCount;
    }
    return 0;
}

}  // namespace

int runInspection(int argc, const char* const* argv) {
    OutputMode mode = OutputMode::Default;
    int inputIndex = 0;
    int parsed = parseArguments(argc, argv, &mode, &inputIndex);
    if (parsed != 0) {
        platform::writeError(usageText());
        return parsed;
    }
    // Holds the pattern as typed until the first match names a file.
    std::string displayName = argv[inputIndex];
    InspectionContext context;
    context.mode = mode;
    context.dumpLimit = dumpLimitFor(mode);

    platform::FileFinder finder;
    if (!platform::findFirstFile(finder, displayName)) {
        platform::writeError(formatText(texts::kFileNotFound.bytes.data(), displayName.c_str()));
        platform::closeFinder(finder);
        return 0;
    }
    int status = visitMatches(finder, context, displayName);
    platform::closeFinder(finder);
    return status;
}

int finishRun(int status) {
    if (!platform::finishReport()) {
        platform::writeError(texts::kReportWriteError.bytes);
        if (status == 0) return kRunFailed;
    }
    return status;
}
