#include "foundation/storage/QuickSort.h"

#include "foundation/utilities/MemoryRoutines.h"

#include <cstring>
#include <vector>

namespace {

class TPartitionSort {
public:
    TPartitionSort(char* base, size_t stride, size_t itemSize, const TItemCompare& compare,
                   const std::function<void()>& onExchange)
        : FBase(base), FStride(stride), FItemSize(itemSize), FPivot(itemSize), FCompare(compare),
          FOnExchange(onExchange) {}

    // Sorts lo..hi. The smaller side is sorted by recursion and the larger one by
    // the loop, so the stack stays shallow whatever the data; the two sides are
    // disjoint, so the order in which they are sorted does not change the result.
    void Sort(ptrdiff_t lo, ptrdiff_t hi) {
        while (lo < hi) {
            auto [i, j] = Partition(lo, hi);
            if (j - lo < hi - i) {
                if (lo < j)
                    Sort(lo, j);
                lo = i;
            } else {
                if (i < hi)
                    Sort(i, hi);
                hi = j;
            }
        }
    }

private:
    char* Item(ptrdiff_t index) const { return FBase + index * FStride; }

    std::pair<ptrdiff_t, ptrdiff_t> Partition(ptrdiff_t lo, ptrdiff_t hi) {
        std::memcpy(FPivot.data(), Item(lo + (hi - lo) / 2), FItemSize);
        ptrdiff_t i = lo;
        ptrdiff_t j = hi;
        do {
            // The bounds only matter for a comparison that is not a consistent
            // order; with one, the pivot's own value stops both scans.
            while (i < hi && FCompare(Item(i), FPivot.data()) < 0)
                ++i;
            while (j > lo && FCompare(Item(j), FPivot.data()) > 0)
                --j;
            if (i <= j) {
                if (i != j) {
                    SwapMemory(Item(i), Item(j), FItemSize);
                    FOnExchange();
                }
                ++i;
                --j;
            }
        } while (i <= j);
        return {i, j};
    }

    char* FBase;
    size_t FStride;
    size_t FItemSize;
    std::vector<char> FPivot;
    const TItemCompare& FCompare;
    const std::function<void()>& FOnExchange;
};

} // namespace

void QuickSortRange(void* base, size_t stride, size_t itemSize, size_t count, const TItemCompare& compare,
                    const std::function<void()>& onExchange) {
    if (count < 2)
        return;
    TPartitionSort(static_cast<char*>(base), stride, itemSize, compare, onExchange)
        .Sort(0, static_cast<ptrdiff_t>(count) - 1);
}

bool QuickSort(void* base, uint8_t itemSize, uint16_t count, const TItemCompare& compare) {
    bool exchanged = false;
    QuickSortRange(base, itemSize, itemSize, count, compare, [&] { exchanged = true; });
    return exchanged;
}
