#include "app/run.h"

#include <string>

#include "app/command_line.h"
#include "platform/finder.h"
#include "platform/path_split.h"
#include "platform/report_stream.h"
#include "report/messages.h"
#include "report/walk.h"
#include "tiff/image_buffer.h"
#include "tiff/load.h"

namespace {

// Visits the matches in the finder's order. A directory, "." and ".." are passed
// over; every other match is loaded and reported, and the first failure ends it.
int visitMatches(platform::FileFinder& finder, InspectionContext& context, std::string& displayName) {
    ImageBuffer image;  // each load replaces the last file's image
    std::string path;
    bool more = true;
    while (more) {
        more = platform::findNextFile(finder);
        if (platform::isDotsMatch(finder)) continue;
        path = platform::matchFullPath(finder);
        if (platform::isDirectoryMatch(finder)) continue;
        platform::PathParts parts;
        if (!platform::splitPath(path, parts)) return kRunFailed;
        displayName = parts.name + parts.extension;
        context.filePath = &path;
        context.displayName = &displayName;
        LoadFacts load;
        int loaded = loadTiffFile(context, image, platform::isListedAsRegularFile(finder), &load);
        reportLoad(context, load);
        if (loaded != kOk) return kRunFailed;
        if (reportFile(context) != kOk) return kRunFailed;
        ++context.fileCount;
    }
    return kRunSucceeded;
}

}  // namespace

int runInspection(int argc, const char* const* argv) {
    OutputMode mode = OutputMode::Default;
    int inputIndex = 0;
    if (parseArguments(argc, argv, &mode, &inputIndex) != kOk) {
        reportUsage();
        return kCommandLineRejected;
    }
    // Holds the pattern as typed until the first match names a file.
    std::string displayName = argv[inputIndex];
    InspectionContext context;
    context.mode = mode;
    context.dumpLimit = dumpLimitFor(mode);

    platform::FileFinder finder;
    if (!platform::findFirstFile(finder, displayName)) {
        reportNotFound(displayName);
        platform::closeFinder(finder);
        return kRunSucceeded;
    }
    int status = visitMatches(finder, context, displayName);
    platform::closeFinder(finder);
    return status;
}

int finishRun(int status) {
    if (!platform::finishReport()) {
        reportWriteFailure();
        if (status == kRunSucceeded) return kRunFailed;
    }
    return status;
}
