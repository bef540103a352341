// One libFuzzer program per target: PAGELENS_FUZZ_TARGET names its function in
// fuzz/targets.h. A check that fails aborts with its message, which libFuzzer
// reports as a finding.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string failure = fuzz::PAGELENS_FUZZ_TARGET(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "pagelens fuzz check failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
