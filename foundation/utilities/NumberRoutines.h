#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Unit conversion, rounding and integer helpers. long double is the extended
// precision the measurements are computed in.

// Centimetres to inches with the factor 0.3937 (not 1/2.54: the round trip through
// InchToCm gives 0.999998, and stored measurements depend on it).
inline long double CmToInch(long double x) {
    return x * 0.3937L;
}
inline long double InchToCm(long double x) {
    return x * 2.54L;
}
inline long double MMToInch(long double x) {
    return x * 0.03937L;
}

// The nearest integer; an exact half goes away from zero (2.5 gives 3, -2.5 gives -3).
// x lies within the range of int64_t (the caller's duty).
int64_t RoundHalfAway(long double x);
// x when it has no fraction, else the next integer away from zero (2.1 gives 3,
// -2.1 gives -3). x lies within the range of int64_t.
int64_t RoundAway(long double x);

// The largest / smallest of a non-empty list (the caller's duty).
int32_t MaxOf(std::initializer_list<int32_t> values);
int32_t MinOf(std::initializer_list<int32_t> values);
long double MaxOfExtended(std::initializer_list<long double> values);

// min(high, max(value, low)): when low exceeds high the result is high.
int32_t EnsureRange(int32_t value, int32_t low, int32_t high);

// The exact distance between a and b, which never overflows.
uint32_t AbsDiff(int32_t a, int32_t b);
// The distance in bytes between two addresses.
size_t AbsDiff(const void* a, const void* b);
