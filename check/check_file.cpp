#include "check/check_file.h"

#include <new>

#include "platform/load_file.h"
#include "policy/apply.h"
#include "platform/positioned_read.h"

namespace {

Readability readWhole(platform::InputFile& file, CheckBuffers& buffers, FileBytes& bytes) {
    if (buffers.whole.size < file.length && !allocateImage(buffers.whole, file.length)) throw std::bad_alloc();
    if (platform::readFully(file, buffers.whole.data, file.length) != file.length) return Readability::ReadFailed;
    bytes.whole = buffers.whole.data;
    return Readability::Read;
}

}  // namespace

void checkFile(const std::string& name, const CheckSettings& settings, CheckBuffers& buffers, FileResult& result,
               const Policy* policy) {
    result.name = name;
    result.size = 0;
    result.facts = StructureFacts{};
    result.decode = DecodeTally{};
    result.readability = Readability::Read;
    platform::InputFile file;
    OpenOutcome opened = openToRead(name, file);
    if (opened == OpenOutcome::NotFound) {
        result.readability = Readability::NotFound;
    } else if (opened == OpenOutcome::Denied) {
        result.readability = Readability::PermissionDenied;
    } else if (opened == OpenOutcome::OpenFailed) {
        result.readability = Readability::OpenFailed;
    } else if (opened == OpenOutcome::NotRegular) {
        result.readability = Readability::NotRegular;
    } else {
        FileBytes bytes;
        bytes.size = file.length;
        if (file.length <= kWholeFileLimit) {
            result.readability = readWhole(file, buffers, bytes);
        } else {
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
            if (bytes.readFailed) result.readability = Readability::ReadFailed;
        }
    }
    platform::closeInputFile(file);
    // A buffer for one huge strip is not kept for the rest of the batch.
    if (buffers.decode.pixels.size() > kWholeFileLimit) std::vector<uint8_t>().swap(buffers.decode.pixels);
    judge(result);
}
