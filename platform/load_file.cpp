/*
 * Takes a file from path to filled buffer, stopping at the first step that fails and reporting
 * that step as the outcome. Type and length are checked before any memory is taken, so a refused
 * file costs no allocation. Once the open has succeeded, each way out closes the file.
 */
#include "platform/load_file.h"

namespace {

LoadFacts ended(LoadFacts facts, LoadOutcome outcome) {
    facts.outcome = outcome;
    return facts;
}

}  // namespace

OpenOutcome openToRead(const std::string& path, platform::InputFile& file) {
    if (!platform::openInputFile(path, file)) {
        switch (platform::pathState(path)) {
            case platform::PathState::Exists: return OpenOutcome::OpenFailed;
            case platform::PathState::Denied: return OpenOutcome::Denied;
            case platform::PathState::Missing: break;
        }
        // Also reached when the file vanished between the failed open and this look.
        return OpenOutcome::NotFound;
    }
    return file.regular ? OpenOutcome::Opened : OpenOutcome::NotRegular;
}

LoadFacts loadFile(const std::string& path, LengthLimits limits, ImageBuffer& buffer) {
    LoadFacts facts;
    platform::InputFile file;
    OpenOutcome opened = openToRead(path, file);
    // pagelens words a file it cannot reach as one that is not there.
    if (opened == OpenOutcome::NotFound || opened == OpenOutcome::Denied) return ended(facts, LoadOutcome::NotFound);
    if (opened == OpenOutcome::OpenFailed) return ended(facts, LoadOutcome::OpenFailed);
    facts.opened = true;
    facts.length = file.length;
    if (opened == OpenOutcome::NotRegular) {
        platform::closeInputFile(file);
        return ended(facts, LoadOutcome::NotRegular);
    }
    // Both limits are inclusive. Up to this point the buffer is untouched, so after these early
    // endings it still holds the image of an earlier load.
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
    // After a short read the buffer keeps its full size though its tail was never filled, so only
    // Loaded makes the bytes usable.
    return ended(facts, bytesRead == file.length ? LoadOutcome::Loaded : LoadOutcome::ReadFailed);
}
