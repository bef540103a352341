#include "app/run.h"

#include <string>

#include "app/command_line.h"
#include "platform/image_buffer.h"
#include "platform/load_file.h"
#include "platform/finder.h"
#include "platform/path_split.h"
#include "platform/report_stream.h"
#include "report/messages.h"
#include "report/walk.h"

namespace {

// A TIFF image is at least its 8-byte header, and its offsets count in 32 bits.
constexpr LengthLimits kImageLengths{8, 0xFFFFFFFFu};

// Visits the matches in the finder's order. A directory, "." and ".." are passed
// over; every other match is loaded and reported, and the first failure ends it.
ExitStatus visitMatches(platform::FileFinder& finder, InspectionContext& context, std::string& displayName) {
    ImageBuffer image;  // each load replaces the last file's image
    std::string path, openPath;
    bool more = true;
    while (more) {
        more = platform::findNextFile(finder);
        if (platform::isDotsMatch(finder)) continue;
        path = platform::matchFullPath(finder);
        if (platform::isDirectoryMatch(finder)) continue;
        platform::PathParts parts;
        if (!platform::splitPath(path, parts)) return ExitStatus::RunFailed;
        displayName = parts.name + parts.extension;
        context.filePath = &path;
        context.displayName = &displayName;
        openPath = platform::matchOpenPath(finder);
        LoadFacts load = loadFile(openPath, kImageLengths, image);
        reportLoad(context, load);
        if (load.outcome != LoadOutcome::Loaded) return ExitStatus::RunFailed;
        if (inspectImage(context, image.data, static_cast<uint32_t>(image.size)) != StepResult::Ok) {
            return ExitStatus::RunFailed;
        }
        ++context.fileCount;
    }
    return ExitStatus::Succeeded;
}

}  // namespace

ExitStatus runInspection(int argc, const char* const* argv) {
    OutputMode mode = OutputMode::Default;
    int inputIndex = 0;
    if (parseArguments(argc, argv, &mode, &inputIndex) != StepResult::Ok) {
        reportUsage();
        return ExitStatus::CommandLineRejected;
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
        return ExitStatus::Succeeded;
    }
    ExitStatus status = visitMatches(finder, context, displayName);
    platform::closeFinder(finder);
    return status;
}

ExitStatus finishRun(ExitStatus status) {
    if (!platform::finishReport()) {
        reportWriteFailure();
        if (status == ExitStatus::Succeeded) return ExitStatus::RunFailed;
    }
    return status;
}
