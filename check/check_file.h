// Reads one named file and checks it. The file is opened through the platform
// layer like pagelens's own input, so anything but a regular file is never
// opened; a file of up to kWholeFileLimit bytes is read whole, a larger one
// only where its structures lie.
#pragma once

#include <vector>

#include "check/file_result.h"
#include "policy/policy.h"
#include "tiff/structure_walk.h"

inline constexpr uint64_t kWholeFileLimit = uint64_t{64} << 20;

// Buffers that live across files, so a batch of small files allocates once.
struct CheckBuffers {
    std::vector<uint8_t> whole;
};

// With a policy, its rules are applied too.
void checkFile(const std::string& name, const CheckSettings& settings, CheckBuffers& buffers, FileResult& result,
               const Policy* policy = nullptr);
