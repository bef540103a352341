// The loop check of the IFD walk: on any chain it finds the first IFD that sits
// at an earlier IFD's offset, exactly, and its work stays linear in the IFDs
// walked, however the offsets were chosen. (What the report shows for a loop is
// checked end to end in bounds_and_loops_test.cpp.)
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/loaded_context.h"
#include "support/tiff_builder.h"
#include "tiff/context.h"
#include "tiff/loop_check.h"

namespace {

constexpr uint32_t kNoRepeat = 0;

// Empty IFDs (a count of 0 and a next offset: 6 bytes) at the given offsets of an
// image of size bytes, each pointing at the one given in nextOf.
Bytes emptyIfdsAt(Order order, uint32_t size, const std::vector<uint32_t>& offsets,
                  const std::vector<uint32_t>& nextOf) {
    ByteWriter w{order, tiffHeader(order, offsets.front())};
    w.zeros(size - w.data.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        w.put16(offsets[i], 0);
        w.put32(offsets[i] + 2, nextOf[i]);
    }
    return w.data;
}

struct Image {
    Bytes bytes;
    InspectionContext context;
    explicit Image(Order order, Bytes data)
        : bytes(std::move(data)), context(loadedContext(bytes, byteOrderOf(order))) {}
};

// Asks the check about IFDs 1, 2, ... as the walk does, until it reports a
// repeat or until IFD last, the last one the walk would reach; the index of the
// repeat, or kNoRepeat.
uint64_t walkCheck(reader::LoopCheck& check, const InspectionContext& context, uint32_t first, uint64_t last) {
    reader::startLoopCheck(check, first);
    for (uint64_t index = 1; index <= last; ++index) {
        if (reader::repeatsEarlierIfd(check, context, index)) return index;
    }
    return kNoRepeat;
}

// Random chains over a few dozen empty IFDs: each points at another IFD, at
// itself, at 0, or past the end of the image. The check must name the same IFD
// as a plain record of every offset seen, and read no more than a few times the
// IFDs walked.
TEST(LoopCheck, FindsTheFirstRepeatOfAnyChain) {
    std::mt19937 engine(20240611);
    // A number below n; the engine's numbers are 32 bits wide, whatever its result type.
    auto random = [&engine](uint32_t n) { return static_cast<uint32_t>(engine() % n); };
    for (int round = 0; round < 3000; ++round) {
        Order order = round % 2 == 0 ? Order::II : Order::MM;
        uint32_t slots = 1 + random(40);
        std::vector<uint32_t> offsets(slots), nextOf(slots);
        for (uint32_t i = 0; i < slots; ++i) offsets[i] = 8 + 6 * i;
        const uint32_t size = 8 + 6 * slots;
        for (uint32_t i = 0; i < slots; ++i) {
            uint32_t pick = random(20);
            nextOf[i] = pick == 0 ? 0 : pick == 1 ? size - 2 + random(4) : offsets[random(slots)];
        }
        SCOPED_TRACE(round);
        Image image(order, emptyIfdsAt(order, size, offsets, nextOf));

        // The plain record: follow the chain until it stops or comes back.
        std::set<uint32_t> seen;
        uint64_t expected = kNoRepeat, last = 0;
        for (uint32_t at = offsets.front();; ++last) {
            if (!seen.insert(at).second) {
                expected = last;
                break;
            }
            if (at >= size - 5) break;  // no IFD fits there: the walk stops at it
            at = nextOf[(at - 8) / 6];
            if (at == 0) break;
        }
        reader::LoopCheck check;
        EXPECT_EQ(walkCheck(check, image.context, offsets.front(), last), expected);
        EXPECT_LE(check.ifdReads, 6 * (last + 1));
    }
}

// Offsets that all fall into one band of a fixed-multiplier, linear-probing hash
// table ((offset * 0x9E3779B97F4A7C15) >> 32, masked to the largest table of
// 4-byte slots no larger than (size + 64) / 8 bytes): a check on such a table
// would probe the whole band on every insert. The check must stay linear here too.
std::vector<uint32_t> offsetsThatCrowdedOneBand(uint32_t size, size_t count) {
    uint64_t slots = 16;
    while (2 * slots * 4 <= (uint64_t{size} + 64) / 8) slots *= 2;
    for (uint64_t band = count / 8 + 1;; band *= 2) {
        std::vector<uint32_t> offsets;
        for (uint32_t at = 8; at + 6 <= size && offsets.size() < count; ++at) {
            uint64_t slot = ((uint64_t{at} * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
            if (slot < band && (offsets.empty() || at >= offsets.back() + 6)) offsets.push_back(at);
        }
        if (offsets.size() == count) return offsets;
    }
}

TEST(LoopCheck, WorkStaysLinearOnCraftedOffsets) {
    constexpr uint32_t kSize = 65536;
    constexpr size_t kIfds = 1000;
    const std::vector<uint32_t> offsets = offsetsThatCrowdedOneBand(kSize, kIfds);
    struct Chain {
        const char* name;
        uint32_t lastPointsAt;  // 0 ends the chain
        uint64_t repeat;
    };
    for (const Chain& chain : {Chain{"ends", 0, kNoRepeat}, Chain{"loops to IFD 500", offsets[500], kIfds},
                               Chain{"loops to IFD 0", offsets[0], kIfds},
                               Chain{"loops to the last IFD", offsets.back(), kIfds}}) {
        SCOPED_TRACE(chain.name);
        std::vector<uint32_t> nextOf(offsets.begin() + 1, offsets.end());
        nextOf.push_back(chain.lastPointsAt);
        Image image(Order::II, emptyIfdsAt(Order::II, kSize, offsets, nextOf));
        reader::LoopCheck check;
        EXPECT_EQ(walkCheck(check, image.context, offsets.front(), kIfds), chain.repeat);
        EXPECT_LE(check.ifdReads, 6 * kIfds);
    }
}

}  // namespace
