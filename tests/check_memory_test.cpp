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
// values (128 MiB apiece, all 0): keeping a range for each of 16 million strips
// does not fit the budget, which is known before either array is read.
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

// A TIFF of 2^20 one-byte strips, all on the file's last byte: the ranges of
// its strips and its byte map fit the budget, but not a 100 MiB address space
// (checked whole, it takes about 130 MiB).
Bytes manyStripsFile() {
    constexpr uint32_t kStrips = 1u << 20, kLong = 4;
    constexpr uint32_t kOffsetsAt = 1024, kCountsAt = kOffsetsAt + kStrips * 4, kEnd = kCountsAt + kStrips * 4;
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, pointing(273, kLong, kStrips, kOffsetsAt));
    setEntry(image, pointing(279, kLong, kStrips, kCountsAt));
    image.strip.clear();
    Bytes bytes = build(image);
    bytes.resize(kEnd + 1, 0);
    for (uint32_t k = 0; k < kStrips; ++k) {
        for (uint32_t b = 0; b < 4; ++b) {
            bytes[kOffsetsAt + 4 * k + b] = static_cast<uint8_t>(kEnd >> (8 * b));
            bytes[kCountsAt + 4 * k + b] = b == 0 ? 1 : 0;
        }
    }
    return bytes;
}

struct Batch {
    TempDir dir;
    explicit Batch(bool sparse) {
        dir.write("a.tif", build(soundGray(Order::II, false)));
        if (sparse) {
            EXPECT_TRUE(writeHungryFile(dir.full("b.tif")));
        } else {
            dir.write("b.tif", manyStripsFile());
        }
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
    Batch batch(true);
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
              "c.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "total: 3 files, 2 ok, 0 with warnings, 1 with errors, 0 unreadable; "
              "IDs in most files: strip-count=1, memory-budget=1\n");
    std::string html = readWhole(batch.dir.full("report.html"));
    EXPECT_NE(html.find("c.tif"), std::string::npos);
    EXPECT_NE(html.find("memory-budget"), std::string::npos);
}

TEST(OutOfMemory, AFileBeyondTheMemoryLeftIsUnreadableAndTheBatchGoesOn) {
    POSIX_ONLY("setrlimit and sparse files");
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than the limit this test sets";
#endif
    Batch batch(false);
    RunResult run = runBatch(batch, 100 * kMiB);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out,
              "a.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "b.tif: verdict=unreadable not enough memory to check the file\n"
              "c.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "total: 3 files, 2 ok, 0 with warnings, 0 with errors, 1 unreadable\n");
    std::string html = readWhole(batch.dir.full("report.html"));
    EXPECT_NE(html.find("c.tif"), std::string::npos);
}

// The hungry file of the first test under the same 200 MiB: its strip tables
// are never read whole (256 MiB), so it gets its finding, not an abort.
TEST(OutOfMemory, AFileBeyondItsBudgetIsAFindingEvenInLittleMemory) {
    POSIX_ONLY("setrlimit and sparse files");
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than the limit this test sets";
#endif
    Batch batch(true);
    RunResult run = runBatch(batch, 200 * kMiB);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("b.tif: error memory-budget @0x0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("c.tif: verdict=ok"), std::string::npos) << run.out;
}

// 2,000 IFDs of 8 ASCII entries each, all pointing at one 1,024-byte text of
// control characters (six bytes each in JSON): a JSON line of about 100 MB.
Bytes sharedTextFile() {
    ByteWriter file;
    file.raw({'I', 'I'}).u16(42).u32(8 + 1024);
    file.zeros(1024);
    for (size_t i = 8; i < 8 + 1024; ++i) file.data[i] = 0x01;
    constexpr uint16_t kAsciiTags[] = {269, 270, 271, 272, 285, 305, 306, 315};
    constexpr size_t kIfds = 2000;
    for (size_t k = 0; k < kIfds; ++k) {
        size_t ifdStart = file.data.size();
        file.u16(8);
        for (uint16_t tag : kAsciiTags) file.u16(tag).u16(2).u32(1024).u32(8);
        file.u32(k + 1 < kIfds ? static_cast<uint32_t>(ifdStart + 2 + 8 * 12 + 4) : 0);
    }
    return file.data;
}

TEST(JsonOutput, MemoryStaysNearTheTextOutputsWhateverTheLineLength) {
    POSIX_ONLY("peak resident size");
    TempDir dir;
    dir.write("shared.tif", sharedTextFile());
    RunOptions options;
    options.cwd = dir.path;
    options.program = PAGELENS_CHECK_BINARY;
    uint64_t jsonBytes = 0;
    options.onOutput = [&](const char*, size_t size) { jsonBytes += size; };
    RunResult text = runProcess({"shared.tif"}, options);
    jsonBytes = 0;
    RunResult json = runProcess({"--json", "shared.tif"}, options);
    EXPECT_EQ(json.status, text.status);
    EXPECT_GT(jsonBytes, uint64_t{90} << 20);  // the JSON is long: a line of about 100 MB
    EXPECT_LT(json.peakRssKiB, text.peakRssKiB + (8 << 10)) << "text " << text.peakRssKiB << " KiB";
}

}  // namespace
