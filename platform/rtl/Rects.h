#pragma once

#include "platform/rtl/Types.h"

#include <algorithm>

// The rectangle arithmetic of the drawing and layout code. Right and Bottom lie
// just outside a rectangle, so one whose Right is not past its Left is empty.

inline TRect OffsetRect(const TRect& r, int32_t dx, int32_t dy) {
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

inline TRect OffsetRect(const TRect& r, TPoint d) {
    return OffsetRect(r, d.X, d.Y);
}

// Grows the rectangle by d on every side (shrinks it for a negative d).
inline TRect InflateRect(const TRect& r, int32_t d) {
    return TRect{r.Left - d, r.Top - d, r.Right + d, r.Bottom + d};
}

inline bool IsRectEmpty(const TRect& r) {
    return r.Left >= r.Right || r.Top >= r.Bottom;
}

// The common part of two rectangles; empty when they do not meet.
inline TRect IntersectRect(const TRect& a, const TRect& b) {
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

inline bool RectsIntersect(const TRect& a, const TRect& b) {
    return !IsRectEmpty(IntersectRect(a, b));
}

// The smallest rectangle holding both; an empty one adds nothing.
inline TRect UnionRect(const TRect& a, const TRect& b) {
    if (IsRectEmpty(a))
        return b;
    if (IsRectEmpty(b))
        return a;
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

// The rectangle with its corners ordered: Left not right of Right, Top not below
// Bottom (a line's rectangle keeps its ends in any order).
inline TRect NormalizeRect(const TRect& r) {
    return TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom)};
}

inline bool PtInRect(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
