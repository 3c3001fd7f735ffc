/*
 * Implements the raw-byte helpers on memcmp, a byte-by-byte swap and vector resizing.
 */
#include "foundation/utilities/MemoryRoutines.h"

#include <cstring>
#include <utility>

bool BytesEqual(const void* a, const void* b, size_t count) {
    // A count of 0 returns before memcmp, so empty comparisons never pass their pointers to it.
    return count == 0 || std::memcmp(a, b, count) == 0;
}

void SwapMemory(void* a, void* b, size_t count) {
    auto* x = static_cast<unsigned char*>(a);
    auto* y = static_cast<unsigned char*>(b);
    // Working byte by byte means neither area needs any alignment.
    for (size_t i = 0; i < count; ++i)
        std::swap(x[i], y[i]);
}

void SwapLongint(int32_t* a, int32_t* b) {
    std::swap(*a, *b);
}

void ReallocZero(std::vector<uint8_t>& block, size_t newSize) {
    block.resize(newSize, 0);
}
