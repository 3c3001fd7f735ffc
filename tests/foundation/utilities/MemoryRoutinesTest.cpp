/*
 * Checks the raw memory helpers: pointer offsets in bytes, comparing a given count of bytes,
 * swapping blocks and longints, and resizing a byte vector with zero fill.
 */
#include "foundation/utilities/MemoryRoutines.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

TEST(MemoryRoutinesTest, OffsetPointerAddsBytes) {
    std::array<char, 16> block{};
    // The offset is in bytes, works on const pointers, and can be negative or reach one past the
    // end.
    EXPECT_EQ(OffsetPointer(block.data(), 5), block.data() + 5);
    const void* start = block.data();
    EXPECT_EQ(OffsetPointer(start, 16), static_cast<const void*>(block.data() + 16));
    EXPECT_EQ(OffsetPointer(block.data() + 8, -8), block.data());
}

TEST(MemoryRoutinesTest, BytesEqualComparesCountBytes) {
    const char a[] = "abcdef";
    const char b[] = "abcxyz";
    struct Case {
        size_t count;
        bool expected;
    };
    // "abcdef" and "abcxyz" share their first three bytes. A count of 4 reaches 'd' against 'x',
    // so the result becomes false.
    for (Case c : std::vector<Case>{{0, true}, {3, true}, {4, false}, {6, false}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(BytesEqual(a, b, c.count), c.expected);
    }
    // No byte is read when the count is 0.
    EXPECT_TRUE(BytesEqual(nullptr, nullptr, 0));
}

TEST(MemoryRoutinesTest, SwapMemoryAndSwapLongintExchangeValues) {
    std::array<uint8_t, 5> a = {1, 2, 3, 4, 5};
    std::array<uint8_t, 5> b = {9, 8, 7, 6, 5};
    // Only the first three bytes are exchanged, and positions 3 and 4 stay as they were.
    SwapMemory(a.data(), b.data(), 3);
    EXPECT_EQ(a, (std::array<uint8_t, 5>{9, 8, 7, 4, 5}));
    EXPECT_EQ(b, (std::array<uint8_t, 5>{1, 2, 3, 6, 5}));

    int32_t x = -1;
    int32_t y = 0x12345678;
    SwapLongint(&x, &y);
    EXPECT_EQ(x, 0x12345678);
    EXPECT_EQ(y, -1);
}

TEST(MemoryRoutinesTest, ReallocZeroKeepsTheContentAndZeroFillsGrowth) {
    std::vector<uint8_t> block = {7, 7, 7, 7};
    // Resizing to the same size leaves the content untouched.
    ReallocZero(block, 4);
    EXPECT_EQ(block, (std::vector<uint8_t>{7, 7, 7, 7}));
    ReallocZero(block, 6);
    EXPECT_EQ(block, (std::vector<uint8_t>{7, 7, 7, 7, 0, 0}));
    ReallocZero(block, 2);
    EXPECT_EQ(block, (std::vector<uint8_t>{7, 7}));
    // Bytes given up by shrinking come back as zeros, not as the old values.
    ReallocZero(block, 4);
    EXPECT_EQ(block, (std::vector<uint8_t>{7, 7, 0, 0}));
}
