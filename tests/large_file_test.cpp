// Files of gigabytes: sparse files read whole, the 4 GiB limit, and a Full
// listing of tens of millions of values. They need several GiB of memory and a
// few seconds each, so every test here is named LargeFile.* and can be run alone
// (ctest -R LargeFile) or left out (ctest -E LargeFile).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/format.h"
#include "support/expected_text.h"
#include "support/run_tool.h"

namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;
constexpr uint64_t kMiB = uint64_t{1} << 20;


using MeasuredRun = RunResult;

// Runs pagelens in cwd with standard output on a pipe whose bytes go to onOutput
// as they arrive, so that gigabytes of report need not be kept; peakRssKiB is
// the peak resident size of this one child.
MeasuredRun runMeasured(const std::vector<std::string>& args, const std::string& cwd,
                        const std::function<void(const char*, size_t)>& onOutput) {
    RunOptions options;
    options.cwd = cwd;
    options.onOutput = onOutput;
    return runProcess(args, options);
}

MeasuredRun runCollecting(const std::vector<std::string>& args, const std::string& cwd, std::string& out) {
    return runMeasured(args, cwd, [&](const char* data, size_t size) { out.append(data, size); });
}

// The most the tool may keep resident for an image of imageSize bytes and
// slack bytes of its own. Under AddressSanitizer its shadow (one byte per eight)
// and allocator quarantine come on top.
uint64_t residentLimit(uint64_t imageSize, uint64_t slack) {
#ifdef __SANITIZE_ADDRESS__
    return imageSize + imageSize / 8 + slack + 192 * kMiB;
#else
    return imageSize + slack;
#endif
}

uint64_t availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kib = 0;
    std::string unit;
    while (meminfo >> key >> kib >> unit) {
        if (key == "MemAvailable:") return kib * 1024;
    }
    return 0;
}

// A file of size bytes that takes no disk space: holes everywhere but at the
// pieces written. False when the file system cannot hold such a length.
bool writeSparse(const std::string& path, uint64_t size, const std::vector<std::pair<uint64_t, Bytes>>& pieces) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ftruncate(fd, static_cast<off_t>(size)) == 0;
    for (const auto& [offset, bytes] : pieces) {
        ok = ok && pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
                       static_cast<ssize_t>(bytes.size());
    }
    close(fd);
    return ok;
}

std::string reportHead(const std::string& path, uint64_t size, uint32_t firstIfd) {
    return reportHead(path, size, Order::II, firstIfd);
}

// The largest length accepted, 2^32 - 1, read whole: IFD 0 fills the last 18
// bytes, its ImageWidth values lie just before it, and IFD 1 is back at the
// start, so every bound is tested at the very top of the 32-bit range and the
// reports show bytes from both ends of the file.
TEST(LargeFile, LargestAcceptedSizeIsReadWhole) {
    constexpr uint64_t size = 0xFFFFFFFFu;
    if (availableMemory() < size + kGiB) GTEST_SKIP() << "needs " << (size + kGiB) / kMiB << " MiB of free memory";
    TempDir dir;
    constexpr uint32_t lastIfd = static_cast<uint32_t>(size - 18);
    constexpr uint32_t values = lastIfd - 8;
    ByteWriter start{Order::II, tiffHeader(Order::II, lastIfd)};
    start.u16(1).u16(257).u16(3).u32(1).u16(480).u16(0).u32(0);  // IFD 1: ImageLength 480, the end of the chain
    ByteWriter end{Order::II, {}};
    end.u32(640).u32(0xDEADBEEF);                                 // the ImageWidth values
    end.u16(1).u16(256).u16(4).u32(2).u32(values).u32(8);         // IFD 0: ImageWidth, 2 LONGs; next IFD 1
    std::string path = dir.full("big.tif");
    ASSERT_TRUE(writeSparse(path, size, {{0, start.data}, {values, end.data}}));

    std::string detailed = reportHead(path, size, lastIfd) + ifdLines(0, 1, 8) +
                           "  00 : 256, 4(     LONG)x 2 /        ImageWidth / 00000280 (640)\n" +
                           ifdLines(1, 1, 0) + "  00 : 257, 3(    SHORT)x 1 /       ImageLength / 01e0 (480)\n";
    std::string summary = shortHeading() +
                          cp932("big.tif,0,640,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n"
                                ",1,0,480,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n");
    for (const auto& [switches, expected] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{}, detailed}, {{"/S"}, summary}}) {
        SCOPED_TRACE(switches.empty() ? "default mode" : "short mode");
        std::vector<std::string> args = switches;
        args.push_back("big.tif");
        std::string out;
        MeasuredRun run = runCollecting(args, dir.path, out);
        EXPECT_EQ(out, expected);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        // One buffer of the file's size: no second copy of the image.
        EXPECT_LT(run.peakRssKiB * 1024, residentLimit(size, 256 * kMiB));
    }
}

// 2^32 bytes, one more than a length can hold in 32 bits, and 5 GiB: the size
// message with the full 64-bit length, and the file is never read (no gigabytes
// resident).
TEST(LargeFile, FilesOf4GiBAndMoreGetTheSizeMessageUnread) {
    struct Case {
        uint64_t size;
        std::string sizeLine;  // readable
    };
    const Case cases[] = {
        {uint64_t{1} << 32, "  ファイルサイズ：100000000(4294967296)byte\n"},
        {uint64_t{5} << 30, "  ファイルサイズ：140000000(5368709120)byte\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TempDir dir;
        std::string path = dir.full("big.tif");
        ASSERT_TRUE(writeSparse(path, c.size, {{0, emptyTiff(Order::II)}}));
        std::string sizeMessage = sizeOver("big.tif", c.size);

        std::string out;
        MeasuredRun run = runCollecting({"big.tif"}, dir.path, out);
        EXPECT_EQ(out, fileNameLine(path) + cp932(c.sizeLine));
        EXPECT_EQ(run.err, sizeMessage);
        EXPECT_EQ(run.status, 255);
        EXPECT_LT(run.peakRssKiB * 1024, residentLimit(0, 64 * kMiB));

        out.clear();
        run = runCollecting({"/S", "big.tif"}, dir.path, out);
        EXPECT_EQ(out, "");
        EXPECT_EQ(run.err, sizeMessage);
        EXPECT_EQ(run.status, 255);
    }
}

// The byte listing of Full mode, generated row by row as the tool should write it.
class ExpectedByteListing {
public:
    ExpectedByteListing(uint32_t count, uint8_t (*byteAt)(uint32_t)) : count_(count), byteAt_(byteAt) {}

    // Appends the next row, or the end of the listing; false once everything was given.
    bool appendNext(std::string& out) {
        if (next_ >= count_) {
            if (ended_) return false;
            out += '\n';
            ended_ = true;
            return true;
        }
        out += format("\n          %4u:", next_ / 16);
        for (uint32_t j = next_; j < count_ && j < next_ + 16; ++j) out += format("%02x ", byteAt_(j));
        next_ += 16;
        return true;
    }

private:
    uint32_t count_;
    uint8_t (*byteAt_)(uint32_t);
    uint32_t next_ = 0;
    bool ended_ = false;
};

// Checks a stream of bytes against a text produced piece by piece, keeping only
// what has not been matched yet.
class StreamMatcher {
public:
    explicit StreamMatcher(std::function<bool(std::string&)> produce) : produce_(std::move(produce)) {}

    void feed(const char* data, size_t size) {
        received_ += size;
        while (size > 0 && !mismatch_) {
            while (pending_.size() - used_ < 1 && produce_(pending_)) {
            }
            size_t take = std::min(size, pending_.size() - used_);
            if (take == 0 || pending_.compare(used_, take, data, take) != 0) {
                mismatch_ = true;
                mismatchAt_ = received_ - size;
                return;
            }
            used_ += take;
            data += take;
            size -= take;
            if (used_ > kMiB) {
                pending_.erase(0, used_);
                used_ = 0;
            }
        }
    }

    // True when every byte matched and nothing expected is missing.
    bool complete() {
        while (produce_(pending_)) {
        }
        return !mismatch_ && used_ == pending_.size();
    }
    uint64_t received() const { return received_; }
    bool mismatch() const { return mismatch_; }
    uint64_t mismatchAt() const { return mismatchAt_; }

private:
    std::function<bool(std::string&)> produce_;
    std::string pending_;
    size_t used_ = 0;
    uint64_t received_ = 0;
    bool mismatch_ = false;
    uint64_t mismatchAt_ = 0;
};

uint8_t listedByte(uint32_t j) {
    return static_cast<uint8_t>(j * 7 + (j >> 8));
}

// A Full listing of 2^26 BYTE values is some 260 MB of text: it must reach the
// report stream whole and exact, without being held in memory whole.
TEST(LargeFile, FullListingIsWrittenInPieces) {
    constexpr uint32_t count = 1u << 26;
    constexpr uint32_t valuesAt = 8 + 2 + 12 + 4;
    TempDir dir;
    ByteWriter w{Order::II, tiffHeader(Order::II, 8)};
    w.u16(1).u16(273).u16(1).u32(count).u32(valuesAt).u32(0);
    w.data.reserve(valuesAt + count);
    for (uint32_t j = 0; j < count; ++j) w.data.push_back(listedByte(j));
    std::string path = dir.write("big.tif", w.data);
    uint64_t size = w.data.size();
    w.data = Bytes();

    std::string head = reportHead(path, size, 8) + ifdLines(0, 1, 0) +
                       format("  00 : 273, 1(     BYTE)x%2u /      StripOffsets / ", count);
    ExpectedByteListing listing(count, listedByte);
    bool headGiven = false, lineEnded = false;
    StreamMatcher matcher([&](std::string& out) {
        if (!headGiven) {
            out += head;
            headGiven = true;
            return true;
        }
        if (listing.appendNext(out)) return true;
        if (lineEnded) return false;
        out += '\n';  // the entry line's own line feed, after the listing's
        lineEnded = true;
        return true;
    });
    MeasuredRun run = runMeasured({"/F", "big.tif"}, dir.path,
                                  [&](const char* data, size_t length) { matcher.feed(data, length); });
    EXPECT_FALSE(matcher.mismatch()) << "first difference at byte " << matcher.mismatchAt();
    EXPECT_TRUE(matcher.complete()) << matcher.received() << " bytes received";
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The image (64 MiB) plus working buffers; the text alone would be four times that.
    EXPECT_LT(run.peakRssKiB * 1024, residentLimit(size, 64 * kMiB));
}

}  // namespace
