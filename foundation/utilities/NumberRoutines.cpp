/*
 * Implements rounding, list maximum and minimum, clamping and distance helpers on the standard
 * library.
 */
#include "foundation/utilities/NumberRoutines.h"

#include <algorithm>
#include <cassert>
#include <cmath>

int64_t RoundHalfAway(long double x) {
    // llround sends halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(x);
}

int64_t RoundAway(long double x) {
    // Ceil for positive values and floor for negative ones gives an integral value that llround
    // returns unchanged. For example, -2.1 floors to -3.
    return std::llround(x < 0 ? std::floor(x) : std::ceil(x));
}

int32_t MaxOf(std::initializer_list<int32_t> values) {
    // The assert guards only debug builds, and std::max of an empty list is undefined.
    assert(values.size() > 0);
    return std::max(values);
}

int32_t MinOf(std::initializer_list<int32_t> values) {
    assert(values.size() > 0);
    return std::min(values);
}

long double MaxOfExtended(std::initializer_list<long double> values) {
    assert(values.size() > 0);
    return std::max(values);
}

int32_t EnsureRange(int32_t value, int32_t low, int32_t high) {
    return std::min(high, std::max(value, low));
}

uint32_t AbsDiff(int32_t a, int32_t b) {
    // Working in 64 bits makes the extreme case exact: INT32_MIN to INT32_MAX gives 4294967295,
    // which still fits in uint32_t.
    int64_t difference = static_cast<int64_t>(a) - b;
    return static_cast<uint32_t>(difference < 0 ? -difference : difference);
}

size_t AbsDiff(const void* a, const void* b) {
    auto x = reinterpret_cast<uintptr_t>(a);
    auto y = reinterpret_cast<uintptr_t>(b);
    // Subtracting the smaller address from the larger keeps the unsigned result from wrapping.
    return x > y ? x - y : y - x;
}
