// Running out of memory at any point of a run: under an address-space limit the
// tool either finishes its report or stops with the out-of-memory message after
// flushing what it had written, and ends 255, never by a signal or an abort.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "support/expected_text.h"
#include "support/run_tool.h"

namespace {

// IFD 0 holds 100,000 LONGs, a /F listing of megabytes; 10,000 more IFDs of one
// entry each follow. Reported after a small file, so that a limit which the
// second load cannot meet stops a run that has already written a report.
Bytes manyIfdsAndABigListing() {
    std::vector<Ifd> ifds(10001);
    ifds[0].entries.push_back(longsEntry(Order::II, 273, std::vector<uint32_t>(100000, 0x01020304)));
    for (size_t k = 1; k < ifds.size(); ++k) {
        ifds[k].entries.push_back(shortsEntry(Order::II, 256, {static_cast<uint16_t>(k)}));
    }
    return buildTiff(Order::II, ifds);
}

// The least limit, to 32 KiB, at which a run of args ends with status.
rlim_t leastLimitFor(const std::vector<std::string>& args, const std::string& cwd, int status) {
    rlim_t low = 0, high = rlim_t{1} << 30;
    while (high - low > (32 << 10)) {
        rlim_t middle = low + (high - low) / 2;
        (runUnderAddressLimit(args, cwd, middle).status == status ? high : low) = middle;
    }
    return high;
}

TEST(OutOfMemory, EveryLimitEndsWithTheWholeReportOrTheMessage) {
    POSIX_ONLY("fork and setrlimit");
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than the limits this test sets";
#endif
    TempDir dir;
    dir.write("a.tif", buildTiff(Order::II, {{{shortsEntry(Order::II, 256, {1})}}}));
    dir.write("b.tif", manyIfdsAndABigListing());
    const std::string memoryMessage = outOfMemory();
    // Below this the program is not even loaded: the usage text needs no memory of its own.
    const rlim_t floor = leastLimitFor({}, dir.path, 253);
    const std::vector<std::string> args = {"/F", "*.tif"};
    const RunResult full = runTool(args, dir.path);
    ASSERT_EQ(full.status, 0);
    ASSERT_EQ(full.err, "");
    // Twenty-one limits evenly from where the run completes down to where the
    // program starts, and the four 32 KiB steps just below completion, where the
    // last allocations of the run fail: whatever allocation fails, the run ends
    // with the message, never an abort.
    const rlim_t complete = leastLimitFor(args, dir.path, 0);
    ASSERT_GT(complete, floor);
    std::vector<rlim_t> limits;
    for (rlim_t below = 32 << 10; below <= (128 << 10) && complete - floor > below; below += 32 << 10) {
        limits.push_back(complete - below);
    }
    for (rlim_t i = 0; i <= 20; ++i) limits.push_back(complete - (complete - floor) * i / 20);
    int stoppedAfterAReport = 0;
    for (rlim_t limit : limits) {
        SCOPED_TRACE(limit);
        const RunResult run = runUnderAddressLimit(args, dir.path, limit);
        ASSERT_EQ(run.signal, 0) << "ended by a signal";
        ASSERT_FALSE(run.timedOut);
        if (run.status == 0) {
            EXPECT_EQ(run.out, full.out);
            EXPECT_EQ(run.err, "");
            continue;
        }
        EXPECT_EQ(run.status, 255);
        EXPECT_EQ(run.err, memoryMessage);
        EXPECT_EQ(full.out.compare(0, run.out.size(), run.out), 0) << "the report is not a prefix of the whole";
        if (run.out.find("IFD") != std::string::npos) ++stoppedAfterAReport;
    }
    EXPECT_GT(stoppedAfterAReport, 0) << "no limit stopped a run after a report was written";
}

}  // namespace
