// Reads one named file and checks it. The file is opened through the platform
// layer like pagelens's own input, so anything but a regular file is never
// opened; a file of up to kWholeFileLimit bytes is read whole, a larger one
// only where its structures lie, unless a digest of it is asked for: then it
// is read whole too, a piece at a time, each piece digested as it comes in.
#pragma once

#include <array>
#include <vector>

#include "check/file_result.h"
#include "decode/decode.h"
#include "platform/image_buffer.h"
#include "policy/policy.h"
#include "tiff/structure_walk.h"

inline constexpr uint64_t kWholeFileLimit = uint64_t{64} << 20;

// Files are read, and digested, this much at a time.
inline constexpr uint64_t kReadPiece = uint64_t{1} << 20;

// Buffers that live across files, so a batch of small files allocates once.
struct CheckBuffers {
    // Kept from file to file and grown only for a larger one: never zero-filled,
    // and mapped with huge pages when large, as pagelens holds its file images.
    ImageBuffer whole;
    std::vector<uint8_t> piece;  // of a large file read for its digests
    DecodeBuffers decode;
};

// The digests a run takes of every file (--hash), by platform::HashKind.
using HashChoice = std::array<bool, platform::kHashKindCount>;

// With a policy, its rules are applied too; the digests chosen go to result.hashes.
void checkFile(const std::string& name, const CheckSettings& settings, CheckBuffers& buffers, FileResult& result,
               const Policy* policy = nullptr, const HashChoice& hashes = {});
