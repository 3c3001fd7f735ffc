#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Compares two items: negative, zero or positive by their order.
using TItemCompare = std::function<int(const void* item1, const void* item2)>;

// Sorts count items of itemSize bytes stored contiguously from base; returns true
// when any two items were exchanged (equal items may be exchanged, so true does
// not promise the order changed). itemSize is 1 to 255, count at most 65535.
bool QuickSort(void* base, uint8_t itemSize, uint16_t count, const TItemCompare& compare);

// The partitioning sort behind QuickSort and the sorted tables, for items stride
// bytes apart of which the first itemSize bytes are compared and exchanged. The
// pivot is a copy of the middle item; onExchange is called once per exchange.
void QuickSortRange(void* base, size_t stride, size_t itemSize, size_t count, const TItemCompare& compare,
                    const std::function<void()>& onExchange);
