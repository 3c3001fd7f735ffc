#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>
#include <functional>

// The distance between two points, rounded to the nearest integer (halves away
// from zero); distances beyond the 32-bit range give its largest value.
int32_t PointDistance(const TPoint& p1, const TPoint& p2);
// Both coordinates equal.
bool SamePoint(const TPoint& p1, const TPoint& p2);
// p moved by dx and dy (coordinates wrap around in 32 bits).
void OffsetPoint(TPoint& p, int32_t dx, int32_t dy);
// Walks the straight line from `from` towards `to` point by point, as the
// platform's line DDA does: every point but the last. The walk stops early when
// visit answers false.
void LineDDA(TPoint from, TPoint to, const std::function<bool(TPoint)>& visit);
