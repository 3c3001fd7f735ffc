#include "foundation/winutil/PointRoutines.h"

#include "foundation/utilities/NumberRoutines.h"

#include <algorithm>
#include <cmath>

int32_t PointDistance(const TPoint& p1, const TPoint& p2) {
    // In long double, so that points far apart neither overflow nor lose precision.
    long double dx = static_cast<long double>(p2.X) - p1.X;
    long double dy = static_cast<long double>(p2.Y) - p1.Y;
    int64_t distance = RoundHalfAway(std::sqrt(dx * dx + dy * dy));
    return static_cast<int32_t>(std::min<int64_t>(distance, INT32_MAX));
}

bool SamePoint(const TPoint& p1, const TPoint& p2) {
    return p1.X == p2.X && p1.Y == p2.Y;
}

void OffsetPoint(TPoint& p, int32_t dx, int32_t dy) {
    // 32-bit wrap-around as on the platform, without the undefined signed overflow.
    p.X = static_cast<int32_t>(static_cast<uint32_t>(p.X) + static_cast<uint32_t>(dx));
    p.Y = static_cast<int32_t>(static_cast<uint32_t>(p.Y) + static_cast<uint32_t>(dy));
}

void LineDDA(TPoint from, TPoint to, const std::function<bool(TPoint)>& visit) {
    // Bresenham's walk in 64 bits, so that no step of a long line overflows.
    const int64_t dx = std::abs(int64_t(to.X) - from.X);
    const int64_t dy = std::abs(int64_t(to.Y) - from.Y);
    const int64_t sx = to.X < from.X ? -1 : 1;
    const int64_t sy = to.Y < from.Y ? -1 : 1;
    const int64_t steps = std::max(dx, dy);
    int64_t x = from.X;
    int64_t y = from.Y;
    int64_t error = (dx > dy ? dx : -dy) / 2;
    for (int64_t i = 0; i < steps; ++i) {
        if (!visit(TPoint{int32_t(x), int32_t(y)}))
            return;
        const int64_t e = error;
        if (e > -dx) {
            error -= dy;
            x += sx;
        }
        if (e < dy) {
            error += dx;
            y += sy;
        }
    }
}
