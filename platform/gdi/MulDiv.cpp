/*
 * Rounds a x b / c to the nearest integer by working on magnitudes and putting the sign back
 * afterwards; MulDiv adds the 32-bit range check.
 */
#include "platform/gdi/MulDiv.h"

#include <limits>

int64_t RoundedMulDiv(int64_t a, int64_t b, int64_t c) {
    if (c == 0)
        return -1;
    const int64_t product = a * b;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = product < 0 ? -product : product;
    const int64_t divisor = c < 0 ? -c : c;
    // Example: 7 x 1 / -2 has magnitude (7 + 1) / 2 = 4, negated to -4.
    const int64_t rounded = (magnitude + divisor / 2) / divisor;
    return negative ? -rounded : rounded;
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    const int64_t result = RoundedMulDiv(a, b, c);
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
        return -1;
    return static_cast<int32_t>(result);
}
