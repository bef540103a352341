#include "check/check_file.h"

#include <algorithm>
#include <new>

#include "platform/folder.h"
#include "platform/load_file.h"
#include "policy/apply.h"
#include "platform/positioned_read.h"

namespace {

// The digests being taken of one file.
struct Digests {
    std::array<bool, platform::kHashKindCount> active = {};
    std::array<platform::HashContext, platform::kHashKindCount> contexts;
    bool any = false;
};

void beginDigests(Digests& digests, const HashChoice& wanted) {
    for (size_t i = 0; i < platform::kHashKindCount; ++i) {
        // A kind the system does not offer was refused when the run began.
        digests.active[i] = wanted[i] && platform::beginHash(digests.contexts[i], static_cast<platform::HashKind>(i));
        digests.any = digests.any || digests.active[i];
    }
}

void digest(Digests& digests, const uint8_t* data, uint64_t size) {
    for (size_t i = 0; i < platform::kHashKindCount; ++i) {
        if (digests.active[i]) platform::updateHash(digests.contexts[i], data, static_cast<size_t>(size));
    }
}

void finishDigests(Digests& digests, FileResult& result) {
    for (size_t i = 0; i < platform::kHashKindCount; ++i) {
        if (digests.active[i]) result.hashes[i] = platform::finishHash(digests.contexts[i]);
    }
}

// Reads the file whole; with digests to take, a piece at a time, each piece
// digested while it is still in the processor's cache.
Readability readWhole(platform::InputFile& file, CheckBuffers& buffers, FileBytes& bytes, Digests& digests) {
    if (buffers.whole.size < file.length && !allocateImage(buffers.whole, file.length)) throw std::bad_alloc();
    const uint64_t piece = digests.any ? kReadPiece : std::max<uint64_t>(file.length, 1);
    for (uint64_t at = 0; at < file.length; at += piece) {
        const uint64_t size = std::min(piece, file.length - at);
        if (platform::readFully(file, buffers.whole.data + at, size) != size) return Readability::ReadFailed;
        if (digests.any) digest(digests, buffers.whole.data + at, size);
    }
    bytes.whole = buffers.whole.data;
    return Readability::Read;
}

// A file read only where its structures lie is read whole for its digests
// first, a piece at a time through one buffer.
Readability digestWhole(platform::InputFile& file, CheckBuffers& buffers, Digests& digests) {
    buffers.piece.resize(static_cast<size_t>(kReadPiece));
    for (uint64_t at = 0; at < file.length; at += kReadPiece) {
        const uint64_t size = std::min(kReadPiece, file.length - at);
        if (platform::readFully(file, buffers.piece.data(), size) != size) return Readability::ReadFailed;
        digest(digests, buffers.piece.data(), size);
    }
    return Readability::Read;
}

}  // namespace

void checkFile(const std::string& name, const CheckSettings& settings, CheckBuffers& buffers, FileResult& result,
               const Policy* policy, const HashChoice& hashes) {
    result.name = name;
    result.size = 0;
    result.facts = StructureFacts{};
    result.decode = DecodeTally{};
    result.readability = Readability::Read;
    result.hashes = {};
    Digests digests;
    platform::InputFile file;
    OpenOutcome opened = openToRead(name, file);
    if (opened == OpenOutcome::NotFound) {
        result.readability = Readability::NotFound;
    } else if (opened == OpenOutcome::Denied) {
        result.readability = Readability::PermissionDenied;
    } else if (opened == OpenOutcome::OpenFailed || opened == OpenOutcome::NotRegular) {
        // A folder is never opened as a file (Windows refuses to), and its
        // message says how to check what it holds.
        if (platform::followedKind(name) == platform::EntryKind::Folder) result.readability = Readability::Folder;
        else result.readability = opened == OpenOutcome::OpenFailed ? Readability::OpenFailed : Readability::NotRegular;
    } else {
        FileBytes bytes;
        bytes.size = file.length;
        beginDigests(digests, hashes);
        if (file.length <= kWholeFileLimit) {
            result.readability = readWhole(file, buffers, bytes, digests);
        } else {
            if (digests.any) result.readability = digestWhole(file, buffers, digests);
            bytes.readAt = [&file](uint64_t offset, uint64_t size, uint8_t* out) {
                return platform::readAt(file, offset, out, size);
            };
        }
        if (result.readability == Readability::Read) {
            result.size = file.length;
            PolicyFileState state;
            ExtraChecks checks;
            if (policy != nullptr) checks = policyChecks(*policy, state);
            checkStructure(bytes, settings, result.facts, policy != nullptr ? &checks : nullptr);
            if (!bytes.readFailed && settings.decode) {
                decodeImages(bytes, settings, result.facts, result.decode, buffers.decode);
            } else {
                skipDecoding(result.facts, result.decode);
            }
            if (policy != nullptr) checkDecodeRules(*policy, settings, result.decode.notDecoded, result.facts);
            if (bytes.readFailed) result.readability = Readability::ReadFailed;
        }
        if (result.readability == Readability::Read) finishDigests(digests, result);
    }
    platform::closeInputFile(file);
    // A buffer for one huge strip is not kept for the rest of the batch.
    if (buffers.decode.pixels.size() > kWholeFileLimit) std::vector<uint8_t>().swap(buffers.decode.pixels);
    judge(result);
}
