// pagelens-check on a sparse BigTIFF of 9 GiB: only its structures are read,
// so it is checked in little memory and without reading its image data. Named
// LargeFile.* like the other tests of files this size.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "support/check_builder.h"
#include "support/run_check.h"

namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;
constexpr uint16_t kLong = 4, kLong8 = 16;

bool writeAt(int fd, uint64_t at, const Bytes& bytes) {
    return ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) == static_cast<ssize_t>(bytes.size());
}

TEST(LargeFile, CheckReadsOnlyTheStructuresOfASparseBigTiff) {
    POSIX_ONLY("sparse files");
    TempDir dir;
    // IFD0: one 8 GiB strip from 1 GiB on; IFD1, a small image, after it.
    CheckImage first = soundGray(Order::II, true);
    setEntry(first, numbers(Order::II, 256, kLong, {65536}));
    setEntry(first, numbers(Order::II, 257, kLong, {131072}));
    setEntry(first, numbers(Order::II, 278, kLong, {131072}));
    setEntry(first, pointing(273, kLong8, 1, kGiB));
    setEntry(first, pointing(279, kLong8, 1, 8 * kGiB));
    first.strip.clear();
    first.next = 9 * kGiB;
    CheckImage second = soundGray(Order::II, true);
    second.ifdAt = 9 * kGiB;
    setEntry(second, pointing(273, kLong8, 1, stripStart(second)));
    Piece secondPiece = ifdPiece(second);

    std::string path = dir.full("big.tif");
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    bool written = writeAt(fd, 0, build(first)) && writeAt(fd, secondPiece.at, secondPiece.bytes);
    ::close(fd);
    ASSERT_TRUE(written);

    RunResult run = runCheckTool({"--json", "big.tif"}, dir.path);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\"bigTiff\":true,\"verdict\":\"ok\""), std::string::npos) << run.out.substr(0, 300);
    EXPECT_NE(run.out.find("{\"path\":\"IFD1\",\"offset\":9663676416,"), std::string::npos);
    // Referenced: the header, both IFDs, both strips; the rest is the gap
    // before the big strip.
    uint64_t referenced = 9 * kGiB + secondPiece.bytes.size() - (kGiB - stripStart(first));
    EXPECT_NE(run.out.find("\"referenced\":" + std::to_string(referenced) + ","), std::string::npos);
    // Read whole, the file alone would take 9 GiB.
    EXPECT_LT(run.peakRssKiB, uint64_t{256} << 10);
}

}  // namespace
