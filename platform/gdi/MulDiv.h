#pragma once

#include <cstdint>

// The platform's multiply-divide: a x b / c with a 64-bit intermediate product,
// rounded to the nearest integer with halves away from zero. A zero divisor, and a
// result outside the 32-bit range, give -1.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The same rounding for 64-bit operands, without the range check: the mapping
// arithmetic of the canvas uses it on coordinates already known to fit.
int64_t RoundedMulDiv(int64_t a, int64_t b, int64_t c);
