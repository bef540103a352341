// Sums and products of numbers read from a file. A TIFF's counts, offsets and
// sizes are 32 or 64 bits wide, so a plain + or * on them can wrap to a small
// number that then passes a bound test; these either give the exact result or
// say that there is none.
//
// Used for every offset, count and size taken from a file before its range has
// passed the bound test (fits, fitsInImage). Positions inside a range that has
// passed it cannot wrap, and are plain sums.
#pragma once

#include <cstdint>

// True with *out = a + b when the sum fits in 64 bits; false, *out unspecified, when not.
[[nodiscard]] inline bool checkedAdd(uint64_t a, uint64_t b, uint64_t* out) {
    return !__builtin_add_overflow(a, b, out);
}

// True with *out = a * b when the product fits in 64 bits; false, *out unspecified, when not.
[[nodiscard]] inline bool checkedMul(uint64_t a, uint64_t b, uint64_t* out) {
    return !__builtin_mul_overflow(a, b, out);
}

// a + b, or UINT64_MAX when that does not fit: no file is that large, so a
// saturated size or end fails every bound test.
inline uint64_t saturatingAdd(uint64_t a, uint64_t b) {
    uint64_t sum;
    return checkedAdd(a, b, &sum) ? sum : UINT64_MAX;
}

// a * b, or UINT64_MAX when that does not fit.
inline uint64_t saturatingMul(uint64_t a, uint64_t b) {
    uint64_t product;
    return checkedMul(a, b, &product) ? product : UINT64_MAX;
}
