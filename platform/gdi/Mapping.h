#pragma once

#include "platform/gdi/GdiConstants.h"
#include "platform/rtl/Types.h"

// The mapping of a canvas from logical units to device pixels, with the platform's
// modes and arithmetic: a logical x becomes
//     (x - window origin) x viewport extent / window extent + viewport origin,
// rounded as MulDiv rounds (halves away from zero), and likewise y. A negative
// extent mirrors that axis.
//
// MM_TEXT maps one unit to one pixel and ignores extent changes. The metric and
// English modes fix the extents from the device's pixels per inch with y growing
// upwards. MM_ANISOTROPIC takes any extents (switching to it keeps the present
// ones); MM_ISOTROPIC starts with the extents of MM_LOMETRIC and, after every
// extent change, shrinks the viewport extent of the axis whose unit would be the
// larger so that a unit is equally long on both axes (the sign is kept).
class TMapping {
public:
    TMapping(int32_t pixelsPerInchX, int32_t pixelsPerInchY);

    int32_t MapMode() const { return FMode; }
    // False for an unknown mode, which changes nothing.
    bool SetMapMode(int32_t mode);

    TPoint WindowOrg() const { return FWindowOrg; }
    void SetWindowOrg(TPoint origin) { FWindowOrg = origin; }
    TPoint WindowExt() const { return FWindowExt; }
    // False (and no change) in the fixed modes and for a zero extent.
    bool SetWindowExt(TPoint extent);
    TPoint ViewportOrg() const { return FViewportOrg; }
    void SetViewportOrg(TPoint origin) { FViewportOrg = origin; }
    TPoint ViewportExt() const { return FViewportExt; }
    bool SetViewportExt(TPoint extent);

    TPoint LPtoDP(TPoint logical) const;
    TPoint DPtoLP(TPoint device) const;
    // Both corners converted; the result is not normalised (a mirrored axis gives
    // Right < Left).
    TRect LPtoDP(const TRect& logical) const;
    TRect DPtoLP(const TRect& device) const;

    // Lengths without direction: a logical length in pixels along x or y, and back.
    int32_t LengthToDeviceX(int32_t length) const;
    int32_t LengthToDeviceY(int32_t length) const;
    int32_t LengthToLogicalX(int32_t length) const;
    int32_t LengthToLogicalY(int32_t length) const;
    // Device pixels per logical unit along x, unrounded and without direction.
    double DevicePixelsPerUnitX() const;

    friend bool operator==(const TMapping&, const TMapping&) = default;

private:
    void SetFixedExtents(int32_t unitsPerInch, bool yUp);
    bool Scalable() const { return FMode == MM_ISOTROPIC || FMode == MM_ANISOTROPIC; }
    void MakeIsotropic();

    int32_t FPixelsPerInchX;
    int32_t FPixelsPerInchY;
    int32_t FMode = MM_TEXT;
    TPoint FWindowOrg{0, 0};
    TPoint FWindowExt{1, 1};
    TPoint FViewportOrg{0, 0};
    TPoint FViewportExt{1, 1};
};
