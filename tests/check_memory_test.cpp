// One file of a batch that would take too much memory costs that file alone:
// past the per-file budget it gets a memory-budget finding; where the system
// gives less than the budget, it is unreadable (out-of-memory). Either way the
// files after it are checked and the report is whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "support/check_builder.h"
#include "support/run_check.h"

namespace {

constexpr uint16_t kLong8 = 16;
constexpr uint64_t kMiB = uint64_t{1} << 20;

// A sparse BigTIFF whose StripOffsets and StripByteCounts each hold 2^24 LONG8
// values (128 MiB apiece, all 0): reading one array fits the budget, keeping a
// range for each of 16 million strips does not.
bool writeHungryFile(const std::string& path) {
    constexpr uint64_t kStrips = uint64_t{1} << 24;
    constexpr uint64_t kOffsetsAt = kMiB, kCountsAt = kOffsetsAt + kStrips * 8;
    CheckImage image = soundGray(Order::II, true);
    setEntry(image, pointing(273, kLong8, kStrips, kOffsetsAt));
    setEntry(image, pointing(279, kLong8, kStrips, kCountsAt));
    image.strip.clear();
    Bytes bytes = build(image);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                   ::ftruncate(fd, static_cast<off_t>(kCountsAt + kStrips * 8)) == 0;
    return ::close(fd) == 0 && written;
}

struct Batch {
    TempDir dir;
    Batch() {
        dir.write("a.tif", build(soundGray(Order::II, false)));
        EXPECT_TRUE(writeHungryFile(dir.full("b.tif")));
        dir.write("c.tif", build(soundGray(Order::MM, false)));
    }
};

RunResult runBatch(const Batch& batch, uint64_t addressLimit) {
    RunOptions options;
    options.cwd = batch.dir.path;
    options.program = PAGELENS_CHECK_BINARY;
    if (addressLimit != 0) options.rlimits = {{RLIMIT_AS, addressLimit}};
    return runProcess({"--html=report.html", "a.tif", "b.tif", "c.tif"}, options);
}

TEST(LargeFile, AFileBeyondItsMemoryBudgetIsAFindingAndTheBatchGoesOn) {
    POSIX_ONLY("sparse files");
    Batch batch;
    RunResult run = runBatch(batch, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "a.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "b.tif: error strip-count @0x7c IFD0 StripOffsets(273) the number of strips or tiles does not "
              "match (16777216 against 1)\n"
              "b.tif: error memory-budget @0x0 - - checking this file needs more than 512 MiB of memory; "
              "the rest of its structure was not checked\n"
              "b.tif: verdict=errors errors=2 warnings=0 infos=0\n"
              "c.tif: verdict=ok errors=0 warnings=0 infos=0\n");
    std::string html = readWhole(batch.dir.full("report.html"));
    EXPECT_NE(html.find("c.tif"), std::string::npos);
    EXPECT_NE(html.find("memory-budget"), std::string::npos);
}

TEST(OutOfMemory, AFileBeyondTheMemoryLeftIsUnreadableAndTheBatchGoesOn) {
    POSIX_ONLY("setrlimit and sparse files");
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than the limit this test sets";
#endif
    Batch batch;
    // Room for the program and one of the 128 MiB arrays, not for two.
    RunResult run = runBatch(batch, 200 * kMiB);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out,
              "a.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "b.tif: verdict=unreadable not enough memory to check the file\n"
              "c.tif: verdict=ok errors=0 warnings=0 infos=0\n");
    std::string html = readWhole(batch.dir.full("report.html"));
    EXPECT_NE(html.find("c.tif"), std::string::npos);
}

}  // namespace
