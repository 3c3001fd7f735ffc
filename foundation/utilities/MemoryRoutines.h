#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Small helpers over raw memory, used where items are kept as bytes.

// The address n bytes after p.
inline void* OffsetPointer(void* p, std::ptrdiff_t n) {
    return static_cast<char*>(p) + n;
}
inline const void* OffsetPointer(const void* p, std::ptrdiff_t n) {
    return static_cast<const char*>(p) + n;
}
// True when count is 0 or the count bytes at a and b are equal.
bool BytesEqual(const void* a, const void* b, size_t count);
// Exchanges count bytes of a and b.
void SwapMemory(void* a, void* b, size_t count);
void SwapLongint(int32_t* a, int32_t* b);
// Resizes block to newSize bytes; bytes added by growth are zero.
void ReallocZero(std::vector<uint8_t>& block, size_t newSize);
