/*
 * Checks the numeric helpers: unit conversions with fixed factors, two rounding rules, picking the
 * maximum or minimum of a list, clamping to a range, and exact absolute differences of integers
 * and of addresses. Most tests build a table of inputs and expected results and check every row.
 * SCOPED_TRACE names the row that fails.
 */
#include "foundation/utilities/NumberRoutines.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

TEST(NumberRoutinesTest, ConversionsUseTheFixedFactors) {
    // 10 cm at 0.3937 inches per cm is 3.937 inches. 100 mm is 10 cm, so MMToInch(100) gives the
    // same value.
    EXPECT_NEAR(static_cast<double>(CmToInch(10)), 3.937, 1e-12);
    // 2 inches at 2.54 cm per inch is 5.08 cm.
    EXPECT_NEAR(static_cast<double>(InchToCm(2)), 5.08, 1e-12);
    EXPECT_NEAR(static_cast<double>(MMToInch(100)), 3.937, 1e-12);
    // 0.3937 is not 1/2.54: the round trip falls short of 1.
    long double roundTrip = InchToCm(CmToInch(1));
    // 0.3937 × 2.54 = 0.999998, so the product is compared within a tolerance, and the next check
    // confirms it is not exactly 1.
    EXPECT_NEAR(static_cast<double>(roundTrip), 0.999998, 1e-12);
    EXPECT_NE(roundTrip, 1.0L);
}

TEST(NumberRoutinesTest, RoundingTakesHalvesAndFractionsAwayFromZero) {
    struct Case {
        long double x;
        int64_t halfAway;
        int64_t away;
    };
    // halfAway is what RoundHalfAway must give and away is what RoundAway must give. RoundAway
    // pushes any nonzero fraction outward: 2.1 gives 2 and 3, and -0.0001 gives 0 and -1. 5e9 is
    // beyond the int32 range, so both results must be 64-bit.
    const std::vector<Case> cases = {
        {0.5L, 1, 1},    {-0.5L, -1, -1},
        {1.4999L, 1, 2}, {2.5L, 3, 3},
        {-2.5L, -3, -3}, {2.1L, 2, 3},
        {-2.1L, -2, -3}, {-0.0001L, 0, -1},
        {3.0L, 3, 3},    {-3.0L, -3, -3},
        {0.0L, 0, 0},    {2.9L, 3, 3},
        {-2.9L, -3, -3}, {5e9L, 5000000000, 5000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(RoundHalfAway(c.x), c.halfAway);
        EXPECT_EQ(RoundAway(c.x), c.away);
    }
}

TEST(NumberRoutinesTest, MaxOfAndMinOfPickFromTheWholeList) {
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    // A single-element list returns that element. The lowest and highest int32 values are paired
    // in both orders, so the pick holds at both ends of the range.
    EXPECT_EQ(MaxOf({3, -7, 12, 0}), 12);
    EXPECT_EQ(MinOf({3, -7, 12, 0}), -7);
    EXPECT_EQ(MaxOf({-5}), -5);
    EXPECT_EQ(MinOf({-5}), -5);
    EXPECT_EQ(MaxOf({lowest, highest}), highest);
    EXPECT_EQ(MinOf({highest, lowest}), lowest);
    EXPECT_EQ(MaxOfExtended({1.5L, -2.0L, 1.25L}), 1.5L);
    EXPECT_EQ(MaxOfExtended({-0.75L}), -0.75L);
}

TEST(NumberRoutinesTest, EnsureRangeClampsAndPrefersHighWhenTheBoundsCross) {
    struct Case {
        int32_t value;
        int32_t low;
        int32_t high;
        int32_t expected;
    };
    // Values inside 1..10 come back unchanged and values outside take the nearer bound. When the
    // bounds cross, as in 10..1, every value gives 1, so the high bound wins.
    const std::vector<Case> cases = {
        {5, 1, 10, 5},   {-3, 1, 10, 1}, {42, 1, 10, 10}, {1, 1, 10, 1},
        {10, 1, 10, 10}, {5, 10, 1, 1},  {0, 10, 1, 1},   {20, 10, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.low << ".." << c.high);
        EXPECT_EQ(EnsureRange(c.value, c.low, c.high), c.expected);
    }
}

TEST(NumberRoutinesTest, AbsDiffIsExactOverTheWholeRange) {
    struct Case {
        int32_t a;
        int32_t b;
        uint32_t expected;
    };
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    // The result is unsigned because the distance between the int32 extremes is 4294967295. The
    // distance from the lowest value to 0 is 2147483648, one past the int32 maximum.
    const std::vector<Case> cases = {
        {3, 10, 7},
        {10, 3, 7},
        {-4, 4, 8},
        {5, 5, 0},
        {lowest, highest, std::numeric_limits<uint32_t>::max()},
        {highest, lowest, std::numeric_limits<uint32_t>::max()},
        {lowest, 0, 2147483648u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(AbsDiff(c.a, c.b), c.expected);
    }
}

TEST(NumberRoutinesTest, AbsDiffOfAddressesIsTheDistanceInBytes) {
    char block[64] = {};
    // The pointer overload gives the byte distance in either order: block+40 and block+8 are 32
    // bytes apart.
    EXPECT_EQ(AbsDiff(static_cast<const void*>(block + 40), static_cast<const void*>(block + 8)), 32u);
    EXPECT_EQ(AbsDiff(static_cast<const void*>(block + 8), static_cast<const void*>(block + 40)), 32u);
    EXPECT_EQ(AbsDiff(static_cast<const void*>(block), static_cast<const void*>(block)), 0u);
}
