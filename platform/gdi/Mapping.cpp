/*
 * Converts between a canvas's logical units and device pixels. The map mode sets the window and
 * viewport extents, the isotropic mode then evens out the unit lengths, and each point or length
 * goes through MapAxis or ScaleLength, which use RoundedMulDiv's rounding and clamp to the 32-bit
 * range. Origins are set directly. Extents change only through SetMapMode, SetWindowExt and
 * SetViewportExt, which never leave an extent at zero. The pixels per inch are fixed when the
 * mapping is made.
 */
#include "platform/gdi/Mapping.h"

#include "platform/gdi/MulDiv.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Saturates a 64-bit result to the int32 range, so far-off coordinates stop at the range limits
// instead of wrapping.
int32_t Clamped(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// One axis: (value - from origin) x to extent / from extent + to origin.
int32_t MapAxis(int32_t value, int32_t fromOrigin, int32_t fromExtent, int32_t toOrigin, int32_t toExtent) {
    // Example in MM_LOMETRIC at 96 dpi (window 254, viewport -96) with zero origins: logical y 127
    // gives 127 x -96 / 254 = -48 pixels.
    return Clamped(RoundedMulDiv(int64_t(value) - fromOrigin, toExtent, fromExtent) + toOrigin);
}

int32_t ScaleLength(int32_t length, int32_t numerator, int32_t denominator) {
    // The sign is dropped, so a mirrored axis still gives a positive length; e.g. 254 units with
    // viewport -96 over window 254 give -96, returned as 96.
    return Clamped(std::llabs(RoundedMulDiv(length, numerator, denominator)));
}

int32_t SignOf(int32_t value) {
    return value < 0 ? -1 : 1;
}

// 128-bit integers let MakeIsotropic multiply three 32-bit magnitudes, and ShrunkExtent multiply
// again, without overflow.
__extension__ typedef __int128 Wide;

// a x b / c for positive operands whose products may exceed 64 bits, rounded to
// the nearest integer, at least 1 and at most the largest 32-bit value.
int32_t ShrunkExtent(Wide a, Wide b, Wide c) {
    // Adding c / 2 before dividing rounds halves up, which for positive operands is the same as
    // MulDiv rounding halves away from zero.
    const Wide rounded = (a * b + c / 2) / c;
    if (rounded < 1)
        return 1;
    return rounded > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                         : static_cast<int32_t>(rounded);
}

} // namespace

// A resolution that is not positive falls back to 96, so the fixed-mode extents can never be zero.
TMapping::TMapping(int32_t pixelsPerInchX, int32_t pixelsPerInchY)
    : FPixelsPerInchX(pixelsPerInchX > 0 ? pixelsPerInchX : 96),
      FPixelsPerInchY(pixelsPerInchY > 0 ? pixelsPerInchY : 96) {}

bool TMapping::SetMapMode(int32_t mode) {
    switch (mode) {
    case MM_TEXT:
        // MM_TEXT resets only the extents to one unit per pixel; the origins stay as they were.
        FWindowExt = {1, 1};
        FViewportExt = {1, 1};
        break;
    case MM_LOMETRIC:
    case MM_ISOTROPIC:
        // Switching to MM_ISOTROPIC from another mode starts from the MM_LOMETRIC extents;
        // choosing MM_ISOTROPIC again keeps the extents already set.
        if (mode == MM_LOMETRIC || FMode != MM_ISOTROPIC)
            SetFixedExtents(254, true);
        break;
    case MM_HIMETRIC:
        SetFixedExtents(2540, true);
        break;
    case MM_LOENGLISH:
        SetFixedExtents(100, true);
        break;
    case MM_HIENGLISH:
        SetFixedExtents(1000, true);
        break;
    case MM_TWIPS:
        SetFixedExtents(1440, true);
        break;
    case MM_ANISOTROPIC:
        break;
    default:
        return false;
    }
    FMode = mode;
    return true;
}

void TMapping::SetFixedExtents(int32_t unitsPerInch, bool yUp) {
    FWindowExt = {unitsPerInch, unitsPerInch};
    // Device y counts downwards, so a negative viewport y-extent makes logical y grow upwards;
    // e.g. MM_HIENGLISH at 96 dpi maps 1000 units to 96 pixels to the right and to -96 pixels
    // down.
    FViewportExt = {FPixelsPerInchX, yUp ? -FPixelsPerInchY : FPixelsPerInchY};
}

bool TMapping::SetWindowExt(TPoint extent) {
    if (!Scalable() || extent.X == 0 || extent.Y == 0)
        return false;
    FWindowExt = extent;
    // The window extent is kept exactly as given; in MM_ISOTROPIC only the viewport extent is
    // adjusted, so WindowExt reads back unchanged.
    if (FMode == MM_ISOTROPIC)
        MakeIsotropic();
    return true;
}

bool TMapping::SetViewportExt(TPoint extent) {
    if (!Scalable() || extent.X == 0 || extent.Y == 0)
        return false;
    FViewportExt = extent;
    if (FMode == MM_ISOTROPIC)
        MakeIsotropic();
    return true;
}

void TMapping::MakeIsotropic() {
    // The length of a unit along each axis, in inches, is |viewport| / (|window| x dpi);
    // the two are compared through their cross products to stay in integers.
    const Wide vx = std::llabs(FViewportExt.X), vy = std::llabs(FViewportExt.Y);
    const Wide wx = std::llabs(FWindowExt.X), wy = std::llabs(FWindowExt.Y);
    const Wide unitX = vx * wy * FPixelsPerInchY;
    const Wide unitY = vy * wx * FPixelsPerInchX;
    // Example at 96 x 96 dpi with window 100 x 100 and viewport 200 x 100: unitX (200 x 100 x 96)
    // is greater than unitY (100 x 100 x 96), so viewport x shrinks to 10000 x 96 / 9600 = 100.
    if (unitX > unitY)
        FViewportExt.X =
            SignOf(FViewportExt.X) * ShrunkExtent(vy * wx, FPixelsPerInchX, wy * FPixelsPerInchY);
    else if (unitY > unitX)
        FViewportExt.Y =
            SignOf(FViewportExt.Y) * ShrunkExtent(vx * wy, FPixelsPerInchY, wx * FPixelsPerInchX);
}

TPoint TMapping::LPtoDP(TPoint logical) const {
    return {MapAxis(logical.X, FWindowOrg.X, FWindowExt.X, FViewportOrg.X, FViewportExt.X),
            MapAxis(logical.Y, FWindowOrg.Y, FWindowExt.Y, FViewportOrg.Y, FViewportExt.Y)};
}

TPoint TMapping::DPtoLP(TPoint device) const {
    return {MapAxis(device.X, FViewportOrg.X, FViewportExt.X, FWindowOrg.X, FWindowExt.X),
            MapAxis(device.Y, FViewportOrg.Y, FViewportExt.Y, FWindowOrg.Y, FWindowExt.Y)};
}

TRect TMapping::LPtoDP(const TRect& logical) const {
    const TPoint topLeft = LPtoDP(TPoint{logical.Left, logical.Top});
    const TPoint bottomRight = LPtoDP(TPoint{logical.Right, logical.Bottom});
    return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

TRect TMapping::DPtoLP(const TRect& device) const {
    const TPoint topLeft = DPtoLP(TPoint{device.Left, device.Top});
    const TPoint bottomRight = DPtoLP(TPoint{device.Right, device.Bottom});
    return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

int32_t TMapping::LengthToDeviceX(int32_t length) const {
    return ScaleLength(length, FViewportExt.X, FWindowExt.X);
}

int32_t TMapping::LengthToDeviceY(int32_t length) const {
    return ScaleLength(length, FViewportExt.Y, FWindowExt.Y);
}

// Dividing as doubles keeps fractional scales such as 96/254; the extents are never zero here.
double TMapping::DevicePixelsPerUnitX() const {
    return std::abs(double(FViewportExt.X) / double(FWindowExt.X));
}

int32_t TMapping::LengthToLogicalX(int32_t length) const {
    return ScaleLength(length, FWindowExt.X, FViewportExt.X);
}

int32_t TMapping::LengthToLogicalY(int32_t length) const {
    return ScaleLength(length, FWindowExt.Y, FViewportExt.Y);
}
