#include "platform/load_file.h"

#include "platform/file.h"

namespace {

LoadFacts ended(LoadFacts facts, LoadOutcome outcome) {
    facts.outcome = outcome;
    return facts;
}

}  // namespace

LoadFacts loadFile(const std::string& path, LengthLimits limits, ImageBuffer& buffer) {
    LoadFacts facts;
    // The open comes first: a file that opens exists, so the existence test is
    // needed only to tell a vanished file from one that cannot be opened. On a
    // batch of small files that saves a system call each.
    platform::InputFile file;
    facts.opened = platform::openInputFile(path, file);
    if (!facts.opened) {
        return ended(facts, platform::pathExists(path) ? LoadOutcome::OpenFailed : LoadOutcome::NotFound);
    }
    facts.length = file.length;
    if (!file.regular) {
        platform::closeInputFile(file);
        return ended(facts, LoadOutcome::NotRegular);
    }
    if (file.length < limits.least || file.length > limits.most) {
        platform::closeInputFile(file);
        return ended(facts, LoadOutcome::SizeOver);
    }
    if (!allocateImage(buffer, file.length)) {
        platform::closeInputFile(file);
        return ended(facts, LoadOutcome::OutOfMemory);
    }
    uint64_t bytesRead = platform::readFully(file, buffer.data, file.length);
    platform::closeInputFile(file);
    return ended(facts, bytesRead == file.length ? LoadOutcome::Loaded : LoadOutcome::ReadFailed);
}
