// The checked and saturating arithmetic on file values, at its boundaries, and
// the range test built on it, as both readers call it.
#include <gtest/gtest.h>

#include "support/loaded_context.h"
#include "tiff/byte_view.h"
#include "tiff/checked_math.h"
#include "tiff/context.h"

namespace {

constexpr uint64_t kMax = UINT64_MAX;
constexpr uint64_t k2To32 = uint64_t{1} << 32;
constexpr uint64_t k2To63 = uint64_t{1} << 63;

struct SumCase {
    uint64_t a, b;
    bool fits;
    uint64_t sum;  // when it fits
};

TEST(CheckedMath, AddAtItsBoundaries) {
    const SumCase cases[] = {
        {0, 0, true, 0},
        {0, kMax, true, kMax},
        {1, kMax - 1, true, kMax},
        {1, kMax, false, 0},
        {kMax, kMax, false, 0},
        {k2To63, k2To63 - 1, true, kMax},
        {k2To63, k2To63, false, 0},
        {UINT32_MAX, 1, true, k2To32},  // where 32-bit arithmetic would wrap
        {k2To32, k2To32, true, uint64_t{1} << 33},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        uint64_t sum = 12345;
        EXPECT_EQ(checkedAdd(c.a, c.b, &sum), c.fits);
        if (c.fits) {
            EXPECT_EQ(sum, c.sum);
        }
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.fits ? c.sum : kMax);
        EXPECT_EQ(saturatingAdd(c.b, c.a), c.fits ? c.sum : kMax);
    }
}

TEST(CheckedMath, MultiplyAtItsBoundaries) {
    const SumCase cases[] = {
        {0, kMax, true, 0},
        {1, kMax, true, kMax},
        {2, kMax, false, 0},
        {k2To32, k2To32 - 1, true, kMax - (k2To32 - 1)},
        {k2To32, k2To32, false, 0},
        {k2To32 - 1, k2To32 + 1, true, kMax},  // (2^32 - 1)(2^32 + 1): just under
        {k2To32 + 1, k2To32 + 1, false, 0},   // just over
        {kMax / 3, 3, true, kMax},             // 2^64 - 1 is divisible by 3
        {kMax / 3 + 1, 3, false, 0},
        {kMax / 20, 20, true, kMax / 20 * 20},  // a BigTIFF count of entries at its largest
        {kMax / 20 + 1, 20, false, 0},
        {UINT32_MAX, 8, true, uint64_t{UINT32_MAX} * 8},  // a classic count of DOUBLEs
        {k2To63, 2, false, 0},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b);
        uint64_t product = 12345;
        EXPECT_EQ(checkedMul(c.a, c.b, &product), c.fits);
        if (c.fits) {
            EXPECT_EQ(product, c.sum);
        }
        EXPECT_EQ(saturatingMul(c.a, c.b), c.fits ? c.sum : kMax);
        EXPECT_EQ(saturatingMul(c.b, c.a), c.fits ? c.sum : kMax);
    }
}

struct RangeCase {
    uint64_t offset, length;
    bool inside;
};

// A range that ends exactly at the end passes; one whose end would wrap fails.
TEST(CheckedMath, RangeTestsNeverWrap) {
    FileBytes file;
    file.size = 100;
    Bytes image(100, 0);
    InspectionContext context = loadedContext(image, ByteOrder::LittleEndian);
    const RangeCase cases[] = {
        {0, 100, true},       {100, 0, true},        {99, 1, true},       {99, 2, false},
        {101, 0, false},      {0, 101, false},       {1, kMax, false},    {kMax, 1, false},
        {kMax, kMax, false},  {50, kMax - 49, false}, {k2To32, 0, false},  {k2To32 - 1, 2, false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " + " << c.length);
        EXPECT_EQ(rangeFits(c.offset, c.length, 100), c.inside);
        EXPECT_EQ(fits(file, c.offset, c.length), c.inside);
        EXPECT_EQ(fitsInImage(context, c.offset, c.length), c.inside);
    }
}

}  // namespace
