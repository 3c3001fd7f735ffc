/*
 * Checks UnionRect and NormalizeRect on TRect values given as left, top, right and bottom.
 */
#include "platform/rtl/Rects.h"

#include <gtest/gtest.h>

namespace {

TEST(RectsTest, UnionHoldsBothAndAnEmptyRectangleAddsNothing) {
    struct Case {
        TRect A, B, Union;
    };
    // {30, 30, 30, 40} has no width and {4, 4, 4, 4} has no area, so the union is the other
    // rectangle unchanged. Each case is also checked with its arguments swapped.
    for (const Case& c : {Case{{0, 0, 10, 10}, {5, -5, 20, 8}, {0, -5, 20, 10}},
                          Case{{0, 0, 10, 10}, {30, 30, 30, 40}, {0, 0, 10, 10}},
                          Case{{4, 4, 4, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}}, Case{{}, {}, {}}}) {
        EXPECT_EQ(UnionRect(c.A, c.B), c.Union);
        EXPECT_EQ(UnionRect(c.B, c.A), c.Union);
    }
}

TEST(RectsTest, NormalizeOrdersTheCorners) {
    EXPECT_EQ(NormalizeRect(TRect{200, 150, 100, 50}), (TRect{100, 50, 200, 150}));
    EXPECT_EQ(NormalizeRect(TRect{100, 150, 200, 50}), (TRect{100, 50, 200, 150}));
    EXPECT_EQ(NormalizeRect(TRect{1, 2, 3, 4}), (TRect{1, 2, 3, 4}));
}

} // namespace
