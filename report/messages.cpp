/*
 * Formats the tool's messages and writes them to the error stream. A load passes through
 * reportLoad, which first has the current mode's steps write the file's lines and then chooses at
 * most one message by outcome. The remaining functions write one text each, and none of them keeps
 * state between calls.
 */
#include "report/messages.h"

#include <string>

#include "pagelens_version.h"
#include "platform/report_stream.h"
#include "report/report_steps.h"
#include "report/text_format.h"
#include "report/texts.h"

void reportUsage() {
    platform::writeError(
        "Pagelens  Version " PAGELENS_VERSION "\n"
        " usage: Pagelens [option] input.tif\n"
        "  [option]:\n"
        "    /S : Short\n"
        "    /N : Normal\n"
        "    /D : Detail\n"
        "    /F : Full\n");
}

void reportNotFound(std::string_view name) {
    // The format takes a C string and a view need not end in a null, so the name is copied; the
    // copy lives until writeError has returned.
    platform::writeError(formatText(texts::writtenFormat(texts::kFileNotFound), std::string(name).c_str()));
}

void reportLoad(const InspectionContext& context, const LoadFacts& facts) {
    // This has to run before the switch, where each case returns. In /S mode the step writes
    // nothing, yet a failure still gets its message.
    stepsFor(context.mode).fileLines(context, facts);
    // Not found and open errors show the path; size and read errors show the display name.
    const char* path = context.filePath->c_str();
    const char* name = context.displayName->c_str();
    switch (facts.outcome) {
        case LoadOutcome::Loaded: return;
        case LoadOutcome::NotFound: reportNotFound(path); return;
        case LoadOutcome::OpenFailed:
            platform::writeError(formatText(texts::writtenFormat(texts::kOpenError), path));
            return;
        // Not a file to read: it counts as one of length 0.
        case LoadOutcome::NotRegular:
        case LoadOutcome::SizeOver: {
            unsigned long long length = facts.length;
            platform::writeError(formatText(texts::writtenFormat(texts::kSizeOver), name, length));
            return;
        }
        case LoadOutcome::OutOfMemory: reportOutOfMemory(); return;
        case LoadOutcome::ReadFailed:
            platform::writeError(formatText(texts::writtenFormat(texts::kReadError), name));
            return;
    }
}

void reportFormatError(const InspectionContext& context) {
    platform::writeError(formatText(texts::writtenFormat(texts::kFormatError), context.displayName->c_str()));
}

void reportOutOfMemory() {
    platform::writeError(texts::written(texts::kOutOfMemory));
}

void reportWriteFailure() {
    platform::writeError(texts::written(texts::kReportWriteError));
}
