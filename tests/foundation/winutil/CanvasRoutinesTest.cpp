/*
 * Checks the canvas helpers that read the device resolution and that set or read a zoom percentage
 * through the canvas mapping mode and extents. Each canvas draws on a 10 by 10 image, and the
 * second constructor argument sets its resolution.
 */
#include "foundation/winutil/CanvasRoutines.h"

#include "platform/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(CanvasRoutinesTest, DpiOfTheCanvasDevice) {
    for (int32_t ppi : {96, 300, 600}) {
        QImage image(10, 10, QImage::Format_RGB32);
        TCanvas canvas(image, ppi);
        // The overload that returns the DPI and the one that fills an out-parameter give the same
        // horizontal and vertical values.
        EXPECT_EQ(GetCanvasDPI(canvas), (TPoint{ppi, ppi}));
        TPoint dpi;
        GetCanvasDPI(canvas, dpi);
        EXPECT_EQ(dpi, (TPoint{ppi, ppi}));
    }
}

TEST(CanvasRoutinesTest, ZoomSetsTheMappingAndReadsBack) {
    // Zoom 100 uses MM_TEXT, one logical unit per device unit. Other zooms switch to MM_ISOTROPIC
    // and scale by zoom/100: at 25, (100, 40) maps to (25, 10). GetCanvasZoom then reads the set
    // value back.
    const std::vector<std::tuple<int32_t, int32_t, TPoint>> cases = {
        // zoom, map mode, where the logical point (100, 40) lands
        {100, MM_TEXT, {100, 40}},      {25, MM_ISOTROPIC, {25, 10}},    {50, MM_ISOTROPIC, {50, 20}},
        {200, MM_ISOTROPIC, {200, 80}}, {400, MM_ISOTROPIC, {400, 160}},
    };
    QImage image(10, 10, QImage::Format_RGB32);
    TCanvas canvas(image);
    for (const auto& [zoom, mode, device] : cases) {
        SCOPED_TRACE(zoom);
        SetCanvasZoom(canvas, zoom);
        EXPECT_EQ(canvas.MapMode(), mode);
        EXPECT_EQ(canvas.LPtoDP(TPoint{100, 40}), device);
        EXPECT_EQ(GetCanvasZoom(canvas), zoom);
    }
}

TEST(CanvasRoutinesTest, ZoomOfOtherMappings) {
    QImage image(10, 10, QImage::Format_RGB32);
    TCanvas canvas(image);
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetWindowExt(100, 100);
    struct Case {
        TPoint window, viewport;
        int32_t zoom;
    };
    // When the horizontal and vertical ratios differ, the zoom reads 100. Otherwise it is viewport
    // over window in percent, ignoring signs and rounded: 200/100 gives 200, 1/3 gives 33 and 2/3
    // gives 67.
    const std::vector<Case> cases = {
        {{100, 100}, {200, 300}, 100}, // different extents
        {{100, 100}, {-200, -200}, 200}, {{3, 3}, {1, 1}, 33}, {{3, 3}, {2, 2}, 67},
        {{-100, 100}, {150, 150}, 150},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        canvas.SetWindowExt(cases[i].window.X, cases[i].window.Y);
        canvas.SetViewportExt(cases[i].viewport.X, cases[i].viewport.Y);
        EXPECT_EQ(GetCanvasZoom(canvas), cases[i].zoom);
    }
}

} // namespace
