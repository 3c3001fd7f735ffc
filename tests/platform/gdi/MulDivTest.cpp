#include "platform/gdi/MulDiv.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct MulDivCase {
    int32_t a, b, c;
    int32_t expected;
};

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

const MulDivCase Cases[] = {
    {6, 4, 3, 8},
    {1, 1, 2, 1},   // halves go away from zero
    {-1, 1, 2, -1}, // on both sides
    {1, -1, 2, -1},
    {-1, -1, 2, 1},
    {1, 1, -2, -1},
    {-3, 1, 2, -2},
    {5, 1, 4, 1}, // 1.25
    {-5, 1, 4, -1},
    {7, 1, 4, 2}, // 1.75
    {-7, 1, 4, -2},
    {10, 1, -4, -3}, // -2.5
    {-10, -1, -4, -3},
    {1, 2, 3, 1}, // 0.67
    {-1, 2, 3, -1},
    {1, 1, 3, 0}, // 0.33
    {-1, 1, 3, 0},
    {3, 600, 96, 19}, // a border of 3 screen pixels at 600 dpi
    {1, 600, 96, 6},
    {2, 600, 96, 13},
    {3, 600, 72, 25}, // a line of 3 points at 600 dpi
    {12, 96, 72, 16},
    {0, 5, 7, 0},
    {Max, Max, Max, Max}, // the product needs 64 bits
    {2000000000, 3, 4, 1500000000},
    {Min, 1, 1, Min},
    {Max, 2, 1, -1}, // beyond 32 bits
    {Min, 2, 1, -1},
    {5, 5, 0, -1}, // no divisor
    {0, 0, 0, -1},
    {-5, 5, 0, -1},
};

TEST(MulDiv, RoundsHalvesAwayFromZeroWith64BitProducts) {
    for (const MulDivCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b << " / " << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(MulDiv, WideOperandsRoundTheSameWay) {
    EXPECT_EQ(RoundedMulDiv(int64_t(1) << 40, 3, 2), (int64_t(3) << 39));
    EXPECT_EQ(RoundedMulDiv(-5, 1, 2), -3);
    EXPECT_EQ(RoundedMulDiv(5, -1, 2), -3);
    EXPECT_EQ(RoundedMulDiv(7, 1, 0), -1);
}

} // namespace
