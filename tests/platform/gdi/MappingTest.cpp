/*
 * Checks TMapping, the conversion between logical and device coordinates: zoom through isotropic
 * extents, scrolling through the viewport origin, text mode, mirroring by negative extents, square
 * units in isotropic mode, the metric modes and unsigned lengths. Expected points are built with
 * MulDiv, so every conversion must round once, halves away from zero. Each mapping is made from
 * the device's dots per inch in x and y.
 */
#include "platform/gdi/Mapping.h"

#include "platform/gdi/MulDiv.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The zoom of a document window: isotropic, window 100 x 100, viewport Z x Z.
TMapping Zoomed(int32_t zoom) {
    // At 96 x 96 dots per inch the isotropic adjustment leaves equal extents alone, so the
    // viewport extent stays exactly zoom x zoom.
    TMapping mapping(96, 96);
    EXPECT_TRUE(mapping.SetMapMode(MM_ISOTROPIC));
    EXPECT_TRUE(mapping.SetWindowExt({100, 100}));
    EXPECT_TRUE(mapping.SetViewportExt({zoom, zoom}));
    return mapping;
}

// Zooms such as 33 and 66 do not divide 100, so rounding shows; the coordinates cover negatives,
// zero, values near the extent of 100 and a large one.
const int32_t Zooms[] = {25, 33, 50, 66, 75, 100, 125, 150, 200, 250, 300, 400};
const int32_t Coordinates[] = {-1001, -250, -7, -3, -1, 0, 1, 2, 3, 5, 7, 99, 100, 101, 1234, 20000};

TEST(Mapping, ZoomScalesWithMulDivRounding) {
    for (int32_t zoom : Zooms) {
        const TMapping mapping = Zoomed(zoom);
        EXPECT_EQ(mapping.ViewportExt(), (TPoint{zoom, zoom}));
        for (int32_t v : Coordinates) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", coordinate " << v);
            // Each direction is one rounded scaling: at zoom 33, logical 7 gives MulDiv(7, 33,
            // 100) = 2 (2.31), and device 7 gives MulDiv(7, 100, 33) = 21 (21.2).
            EXPECT_EQ(mapping.LPtoDP(TPoint{v, -v}), (TPoint{MulDiv(v, zoom, 100), MulDiv(-v, zoom, 100)}));
            EXPECT_EQ(mapping.DPtoLP(TPoint{v, -v}), (TPoint{MulDiv(v, 100, zoom), MulDiv(-v, 100, zoom)}));
        }
    }
}

TEST(Mapping, RoundTripsAreExactOnTheFinerSide) {
    for (int32_t zoom : Zooms) {
        const TMapping mapping = Zoomed(zoom);
        for (int32_t v : Coordinates) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", coordinate " << v);
            const TPoint p{v, v / 2};
            // Logical units are finer than pixels below 100 %, coarser above.
            if (zoom <= 100) {
                // Device to logical to device loses nothing while each pixel spans 100/zoom ≥ 1
                // logical units.
                EXPECT_EQ(mapping.LPtoDP(mapping.DPtoLP(p)), p);
            }
            if (zoom >= 100) {
                EXPECT_EQ(mapping.DPtoLP(mapping.LPtoDP(p)), p);
            }
            const TPoint back = mapping.DPtoLP(mapping.LPtoDP(p));
            // The other round trip may miss by half a pixel's worth of logical units: the integer
            // bound 100/(2*zoom)+1 is 3 at zoom 25, 2 at zoom 33 and 1 from zoom 51 up.
            EXPECT_LE(std::abs(back.X - p.X), 100 / (2 * zoom) + 1);
        }
    }
}

TEST(Mapping, ScrolledZoomedClickBecomesLogical) {
    // A click at client pixel (150, 80) with the view scrolled 50 pixels right at 200 %.
    TMapping mapping = Zoomed(200);
    mapping.SetViewportOrg({-50, 0});
    // Device x 150 plus the 50 scrolled pixels is 200, halved at 200 % to logical 100; y 80 halves
    // to 40.
    EXPECT_EQ(mapping.DPtoLP(TPoint{150, 80}), (TPoint{100, 40}));
    EXPECT_EQ(mapping.LPtoDP(TPoint{100, 40}), (TPoint{150, 80}));
}

TEST(Mapping, TextModeIgnoresExtentsButNotOrigins) {
    TMapping mapping(96, 96);
    EXPECT_EQ(mapping.MapMode(), MM_TEXT);
    EXPECT_FALSE(mapping.SetViewportExt({3, 3}));
    EXPECT_FALSE(mapping.SetWindowExt({2, 2}));
    mapping.SetWindowOrg({10, 20});
    mapping.SetViewportOrg({1, 2});
    // Text mode is one to one around the origins: (15, 30) - (10, 20) + (1, 2) = (6, 12).
    EXPECT_EQ(mapping.LPtoDP(TPoint{10, 20}), (TPoint{1, 2}));
    EXPECT_EQ(mapping.LPtoDP(TPoint{15, 30}), (TPoint{6, 12}));
    EXPECT_EQ(mapping.DPtoLP(TPoint{6, 12}), (TPoint{15, 30}));
}

TEST(Mapping, ZeroExtentsAndUnknownModesAreRefused) {
    TMapping mapping(96, 96);
    EXPECT_FALSE(mapping.SetMapMode(99));
    EXPECT_EQ(mapping.MapMode(), MM_TEXT);
    // Zero in either direction is refused, and the refused setters leave the 1 x 1 extents that
    // the switch from text mode brought.
    ASSERT_TRUE(mapping.SetMapMode(MM_ANISOTROPIC));
    EXPECT_FALSE(mapping.SetWindowExt({0, 5}));
    EXPECT_FALSE(mapping.SetViewportExt({5, 0}));
    EXPECT_EQ(mapping.WindowExt(), (TPoint{1, 1}));
    EXPECT_EQ(mapping.ViewportExt(), (TPoint{1, 1}));
}

TEST(Mapping, NegativeExtentsMirror) {
    // A turned panel on a printed page of 5100 x 6600 dots.
    TMapping mapping(600, 600);
    ASSERT_TRUE(mapping.SetMapMode(MM_ANISOTROPIC));
    mapping.SetViewportOrg({5100, 6600});
    ASSERT_TRUE(mapping.SetViewportExt({-1, -1}));
    // With window extent 1 x 1 and viewport extent -1 x -1 both axes run backwards from the
    // origin: (100, 40) goes to (5100 - 100, 6600 - 40). Lengths keep the scale's size but drop
    // its sign.
    EXPECT_EQ(mapping.LPtoDP(TPoint{0, 0}), (TPoint{5100, 6600}));
    EXPECT_EQ(mapping.LPtoDP(TPoint{100, 40}), (TPoint{5000, 6560}));
    // A rectangle maps corner by corner and is not normalized, so its right ends up left of its
    // left and its bottom above its top.
    EXPECT_EQ(mapping.LPtoDP(TRect{10, 20, 110, 220}), (TRect{5090, 6580, 4990, 6380}));
    EXPECT_EQ(mapping.DPtoLP(TPoint{5000, 6560}), (TPoint{100, 40}));
    EXPECT_EQ(mapping.LengthToDeviceX(7), 7);
}

TEST(Mapping, QuarterScalePreviewRoundsSymmetrically) {
    TMapping mapping(96, 96);
    ASSERT_TRUE(mapping.SetMapMode(MM_ANISOTROPIC));
    ASSERT_TRUE(mapping.SetWindowExt({4, 4}));
    // Window extent 4 against viewport 1 divides by 4 and rounds halves away from zero, on the
    // negative side too.
    EXPECT_EQ(mapping.LPtoDP(TPoint{10, 6}), (TPoint{3, 2})); // 2.5 and 1.5
    EXPECT_EQ(mapping.LPtoDP(TPoint{-10, -6}), (TPoint{-3, -2}));
    ASSERT_TRUE(mapping.SetViewportExt({-1, -1}));
    mapping.SetViewportOrg({300, 200});
    // The mirrored viewport subtracts the same rounded amounts from its origin: 300 - 3 and 200 -
    // 2.
    EXPECT_EQ(mapping.LPtoDP(TPoint{10, 6}), (TPoint{297, 198}));
}

struct IsotropicCase {
    const char* name;
    int32_t dpiX, dpiY;
    TPoint window, viewport;
    TPoint expected;
};

// Isotropic mode shrinks the viewport extent on the axis with the larger ratio: window 100 x 50
// against 200 x 200 scales x by 2 and y by 4, so y becomes 50 x 2 = 100. Signs of the viewport
// stay, and unequal dots per inch count: at 96 x 192 a y pixel is half as tall, so x shrinks to
// 50.
const IsotropicCase IsotropicCases[] = {
    {"equal units stay", 96, 96, {100, 100}, {150, 150}, {150, 150}},
    {"taller viewport shrinks", 96, 96, {100, 50}, {200, 200}, {200, 100}},
    {"wider viewport shrinks", 96, 96, {50, 100}, {200, 200}, {100, 200}},
    {"signs are kept", 96, 96, {100, 50}, {-200, -200}, {-200, -100}},
    {"mirrored window", 96, 96, {-100, 50}, {200, 200}, {200, 100}},
    {"oblong pixels", 96, 192, {100, 100}, {100, 100}, {50, 100}},
    {"oblong pixels the other way", 192, 96, {100, 100}, {100, 100}, {100, 50}},
};

TEST(Mapping, IsotropicExtentsKeepUnitsSquare) {
    for (const IsotropicCase& c : IsotropicCases) {
        SCOPED_TRACE(c.name);
        TMapping mapping(c.dpiX, c.dpiY);
        ASSERT_TRUE(mapping.SetMapMode(MM_ISOTROPIC));
        ASSERT_TRUE(mapping.SetWindowExt(c.window));
        ASSERT_TRUE(mapping.SetViewportExt(c.viewport));
        EXPECT_EQ(mapping.ViewportExt(), c.expected);
        // Only the viewport extent is adjusted; the window extent stays as set.
        EXPECT_EQ(mapping.WindowExt(), c.window);
    }
}

TEST(Mapping, AnisotropicKeepsThePresentExtents) {
    TMapping mapping = Zoomed(200);
    // Going from isotropic to anisotropic keeps the adjusted extents; text mode resets them to 1 x
    // 1, and that reset carries into the next anisotropic mode.
    ASSERT_TRUE(mapping.SetMapMode(MM_ANISOTROPIC));
    EXPECT_EQ(mapping.WindowExt(), (TPoint{100, 100}));
    EXPECT_EQ(mapping.ViewportExt(), (TPoint{200, 200}));
    ASSERT_TRUE(mapping.SetMapMode(MM_TEXT));
    EXPECT_EQ(mapping.ViewportExt(), (TPoint{1, 1}));
    ASSERT_TRUE(mapping.SetMapMode(MM_ANISOTROPIC));
    EXPECT_EQ(mapping.WindowExt(), (TPoint{1, 1}));
}

TEST(Mapping, MetricModesCountUpwardsFromTheDevicesInch) {
    struct Case {
        int32_t mode;
        int32_t unitsPerInch;
    };
    for (Case c : {Case{MM_LOMETRIC, 254}, Case{MM_HIMETRIC, 2540}, Case{MM_LOENGLISH, 100},
                   Case{MM_HIENGLISH, 1000}, Case{MM_TWIPS, 1440}}) {
        SCOPED_TRACE(c.mode);
        TMapping mapping(300, 600);
        ASSERT_TRUE(mapping.SetMapMode(c.mode));
        // One inch of logical units maps to the device's dots per inch on each axis, and logical y
        // grows upwards, so -unitsPerInch gives +600 device pixels in y. These modes fix the
        // extents, so setting one is refused.
        EXPECT_EQ(mapping.LPtoDP(TPoint{c.unitsPerInch, -c.unitsPerInch}), (TPoint{300, 600}));
        EXPECT_FALSE(mapping.SetViewportExt({1, 1}));
    }
}

TEST(Mapping, LengthsHaveNoDirection) {
    TMapping mapping(96, 96);
    ASSERT_TRUE(mapping.SetMapMode(MM_ANISOTROPIC));
    ASSERT_TRUE(mapping.SetWindowExt({100, -100}));
    ASSERT_TRUE(mapping.SetViewportExt({-250, 50}));
    // Lengths use the extents' magnitudes: 10 x 250 / 100 = 25 across, 10 x 50 / 100 = 5 down, and
    // the inverse functions give 10 back.
    EXPECT_EQ(mapping.LengthToDeviceX(10), 25);
    EXPECT_EQ(mapping.LengthToDeviceY(10), 5);
    EXPECT_EQ(mapping.LengthToLogicalX(25), 10);
    EXPECT_EQ(mapping.LengthToLogicalY(5), 10);
}

} // namespace
