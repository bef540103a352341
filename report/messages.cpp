#include "report/messages.h"

#include <string>

#include "platform/report_stream.h"
#include "report/report_steps.h"
#include "report/text_format.h"
#include "report/texts.h"

void reportUsage() {
    platform::writeError(
        "Pagelens  Version 1.0\n"
        " usage: Pagelens [option] input.tif\n"
        "  [option]:\n"
        "    /S : Short\n"
        "    /N : Normal\n"
        "    /D : Detail\n"
        "    /F : Full\n");
}

void reportNotFound(std::string_view name) {
    platform::writeError(formatText(texts::kFileNotFound.bytes.data(), std::string(name).c_str()));
}

void reportLoad(const InspectionContext& context, const LoadFacts& facts) {
    stepsFor(context.mode).fileLines(context, facts);
    const char* path = context.filePath->c_str();
    const char* name = context.displayName->c_str();
    switch (facts.outcome) {
        case LoadOutcome::Loaded: return;
        case LoadOutcome::NotFound: reportNotFound(path); return;
        case LoadOutcome::OpenFailed: platform::writeError(formatText(texts::kOpenError.bytes.data(), path)); return;
        // Not a file to read: it counts as one of length 0.
        case LoadOutcome::NotRegular:
        case LoadOutcome::SizeOver: {
            unsigned long long length = facts.length;
            platform::writeError(formatText(texts::kSizeOver.bytes.data(), name, length));
            return;
        }
        case LoadOutcome::OutOfMemory: reportOutOfMemory(); return;
        case LoadOutcome::ReadFailed: platform::writeError(formatText(texts::kReadError.bytes.data(), name)); return;
    }
}

void reportFormatError(const InspectionContext& context) {
    platform::writeError(formatText(texts::kFormatError.bytes.data(), context.displayName->c_str()));
}

void reportOutOfMemory() {
    platform::writeError(texts::kOutOfMemory.bytes);
}

void reportWriteFailure() {
    platform::writeError(texts::kReportWriteError.bytes);
}
