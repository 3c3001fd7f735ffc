#pragma once

#include <cstdint>

// The platform's point and rectangle: Right and Bottom lie just outside the
// rectangle, as the drawing routines of the programs expect.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// A colour as the platform keeps it: $00BBGGRR, or a system colour index.
using TColor = int32_t;
