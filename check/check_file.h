// Reads one named file and checks it. The file is opened through the platform
// layer like pagelens's own input, so anything but a regular file is never
// opened; a file of up to kWholeFileLimit bytes is read whole, a larger one
// only where its structures lie.
#pragma once

#include "check/file_result.h"
#include "decode/decode.h"
#include "platform/image_buffer.h"
#include "policy/policy.h"
#include "tiff/structure_walk.h"

inline constexpr uint64_t kWholeFileLimit = uint64_t{64} << 20;

// Buffers that live across files, so a batch of small files allocates once.
struct CheckBuffers {
    // Kept from file to file and grown only for a larger one: never zero-filled,
    // and mapped with huge pages when large, as pagelens holds its file images.
    ImageBuffer whole;
    DecodeBuffers decode;
};

// With a policy, its rules are applied too.
void checkFile(const std::string& name, const CheckSettings& settings, CheckBuffers& buffers, FileResult& result,
               const Policy* policy = nullptr);
