#pragma once

#include "platform/gdi/MulDiv.h"

#include <cstdint>
#include <numeric>
#include <vector>

// How a table is laid out on one device: the sizes of its columns and rows and
// its line width, in that device's pixels. Along each axis there is a line before
// the first cell and one after every cell.
struct TTableLayout {
    std::vector<int32_t> ColWidths;
    std::vector<int32_t> RowHeights;
    int32_t LineWidth = 1;
};

// The extent along an axis: the line before the first cell, each cell and its line.
inline int32_t TableExtent(const std::vector<int32_t>& sizes, int32_t lineWidth) {
    return std::accumulate(sizes.begin(), sizes.end(), lineWidth,
                           [lineWidth](int32_t sum, int32_t size) { return sum + size + lineWidth; });
}

// The sizes of an axis scaled by num / denom.
inline std::vector<int32_t> ScaledSizes(const std::vector<int32_t>& sizes, int32_t num, int32_t denom) {
    std::vector<int32_t> result;
    result.reserve(sizes.size());
    for (int32_t size : sizes)
        result.push_back(MulDiv(size, num, denom));
    return result;
}

// The size at from moves to to.
inline void MoveSize(std::vector<int32_t>& sizes, int32_t from, int32_t to) {
    const int32_t size = sizes[size_t(from)];
    sizes.erase(sizes.begin() + from);
    sizes.insert(sizes.begin() + to, size);
}
