// One libFuzzer program per target: PAGELENS_FUZZ_TARGET is the name of its
// entry in fuzz/targets.h. A check that fails aborts with its message, which
// libFuzzer reports as a finding.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

namespace {

constexpr const fuzz::Target* targetNamed(std::string_view name) {
    for (const fuzz::Target& target : fuzz::kTargets) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

constexpr const fuzz::Target* kTarget = targetNamed(PAGELENS_FUZZ_TARGET);
static_assert(kTarget != nullptr, "PAGELENS_FUZZ_TARGET names no target of fuzz/targets.h");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string failure = kTarget->run(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "pagelens fuzz check failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
