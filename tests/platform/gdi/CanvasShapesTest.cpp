/*
 * Tests TCanvas shape drawing on white QImages against GDI's pixel rules. It covers rectangle
 * frames and fills under zooming and mirroring mappings, clear pens and brushes, pen patterns and
 * background mode, and geometric pens. It also covers the end pixel that lines leave out, raster
 * pen modes, clipping with SaveDC and RestoreDC, pixel access through the mapping, and FrameRect
 * on normal and reversed rectangles. SetZoom and SetStretch set the mapping before anything is
 * drawn. Each canvas is destroyed in an inner block before its image is checked, and failures
 * print the image through Picture.
 */
#include "platform/gdi/Canvas.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The document window's zoom: isotropic, window 100 x 100, viewport Z x Z.
void SetZoom(TCanvas& canvas, int32_t zoom) {
    // An ASSERT in a void helper returns from the helper only. The failure is recorded, but the
    // test goes on.
    ASSERT_TRUE(canvas.SetMapMode(MM_ISOTROPIC));
    ASSERT_TRUE(canvas.SetWindowExt(100, 100));
    ASSERT_TRUE(canvas.SetViewportExt(zoom, zoom));
}

// What a framed rectangle must look like: the frame's pixels in the pen colour,
// the inside in the fill colour, everything else untouched.
void ExpectFrame(const QImage& image, const QRect& outer, const QRect& inner, TColor pen, TColor fill) {
    // Inner is tested before outer, so a pixel in both takes the fill colour. ASSERT stops at the
    // first wrong pixel rather than reporting every one.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const TColor expected = inner.contains(x, y) ? fill : outer.contains(x, y) ? pen : clWhite;
            ASSERT_EQ(PixelAt(image, x, y), expected)
                << "at " << x << ", " << y << Picture(image).toStdString();
        }
}

void ExpectFramedRectangle(const QImage& image, const QRect& outer, int frame, TColor pen, TColor fill) {
    // A frame of 0 makes inner equal outer, so the whole rectangle must be the fill colour.
    ExpectFrame(image, outer, outer.adjusted(frame, frame, -frame, -frame), pen, fill);
}

struct FrameCase {
    const char* name;
    int32_t zoom;
    TRect rect;
    int32_t penWidth;
    TPenStyle style;
    QRect outer;
    int frame;
};

// Worked cases: {2, 3, 12, 10} at zoom 100 covers 2..11 × 3..9, which is QRect(2, 3, 10, 7). At
// zoom 200, {1, 1, 15, 12} spans device 2..29 × 2..23, and a five-unit inside frame is 10 pixels.
// A frame of 4 on an 8-pixel square leaves no inside. The one-unit solid pen is 2 pixels and
// spreads the outer edge out to 1..29. At zoom 50, {4, 4, 40, 30} becomes 2..19 × 2..14.
const FrameCase FrameCases[] = {
    {"one pixel", 100, {2, 3, 12, 10}, 1, psSolid, QRect(2, 3, 10, 7), 1},
    {"pen width 0", 100, {2, 3, 12, 10}, 0, psSolid, QRect(2, 3, 10, 7), 1},
    {"one pixel inside frame", 100, {2, 3, 12, 10}, 1, psInsideFrame, QRect(2, 3, 10, 7), 1},
    {"five pixels inside frame", 100, {2, 2, 30, 25}, 5, psInsideFrame, QRect(2, 2, 28, 23), 5},
    {"frame filling all", 100, {2, 2, 10, 10}, 5, psInsideFrame, QRect(2, 2, 8, 8), 4},
    {"zoomed inside frame", 200, {1, 1, 15, 12}, 5, psInsideFrame, QRect(2, 2, 28, 22), 10},
    // A wide pen that is no inside frame runs centred on the rectangle's last pixels.
    {"zoomed one unit", 200, {1, 1, 15, 12}, 1, psSolid, QRect(1, 1, 29, 23), 2},
    {"zoomed width 0", 200, {1, 1, 15, 12}, 0, psSolid, QRect(2, 2, 28, 22), 1},
    {"reduced one unit", 50, {4, 4, 40, 30}, 1, psSolid, QRect(2, 2, 18, 13), 1},
};

TEST(CanvasShapes, RectangleFramesInsideAndFillsWithin) {
    for (const FrameCase& c : FrameCases) {
        SCOPED_TRACE(c.name);
        QImage image = WhiteImage(34, 30);
        {
            // A new image and canvas for each case keep one case's mapping and pen from reaching
            // the next.
            TCanvas canvas(image);
            SetZoom(canvas, c.zoom);
            canvas.Pen().SetColor(clBlack);
            canvas.Pen().SetWidth(c.penWidth);
            canvas.Pen().SetStyle(c.style);
            canvas.Brush().SetColor(clRed);
            canvas.Rectangle(c.rect);
        }
        ExpectFramedRectangle(image, c.outer, c.frame, clBlack, clRed);
    }
}

TEST(CanvasShapes, ClearPenFillsOnePixelShort) {
    QImage image = WhiteImage(16, 16);
    {
        TCanvas canvas(image);
        canvas.Pen().SetStyle(psClear);
        canvas.Brush().SetColor(clBlue);
        // With a clear pen the fill is one pixel short on the right and bottom: 2..10 × 2..12
        // fills only 7 × 9 pixels.
        canvas.Rectangle(2, 2, 10, 12);
    }
    ExpectFramedRectangle(image, QRect(2, 2, 7, 9), 0, clBlue, clBlue);
}

using Drawing = std::function<void(TCanvas&)>;

struct NothingCase {
    const char* name;
    Drawing draw;
};

TEST(CanvasShapes, ClearPenAndClearBrushDrawNothing) {
    const NothingCase cases[] = {
        {"rectangle", [](TCanvas& c) { c.Rectangle(1, 1, 20, 20); }},
        {"ellipse", [](TCanvas& c) { c.Ellipse(1, 1, 20, 20); }},
        {"rounded rectangle", [](TCanvas& c) { c.RoundRect(1, 1, 20, 20, 8, 8); }},
        {"line", [](TCanvas& c) { c.MoveTo(0, 0), c.LineTo(20, 20); }},
        {"polygon",
         [](TCanvas& c) {
             // Each lambda draws one shape. Under the clear pen and clear brush set below, none of
             // them may leave any ink.
             c.Polygon({{1, 1}, {20, 3}, {5, 20}});
         }},
        {"pie", [](TCanvas& c) { c.Pie(1, 1, 20, 20, 20, 10, 10, 0); }},
        {"fill",
         [](TCanvas& c) {
             // FillRect, like FrameRect below, paints with the brush, so a clear brush must leave
             // it blank too.
             c.FillRect({1, 1, 20, 20});
         }},
        {"frame",
         [](TCanvas& c) {
             c.FrameRect({1, 1, 20, 20});
         }},
    };
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = WhiteImage(24, 24);
        {
            TCanvas canvas(image);
            canvas.Pen().SetStyle(psClear);
            canvas.Brush().SetStyle(bsClear);
            c.draw(canvas);
        }
        EXPECT_TRUE(InkBounds(image).isNull()) << Picture(image).toStdString();
    }
}

TEST(CanvasShapes, EllipseUnderMirroredViewportLandsMirrored) {
    QImage mirrored = WhiteImage(48, 24);
    QImage direct = WhiteImage(48, 24);
    {
        TCanvas canvas(mirrored);
        ASSERT_TRUE(canvas.SetMapMode(MM_ANISOTROPIC));
        canvas.SetViewportOrg(40, 0);
        ASSERT_TRUE(canvas.SetViewportExt(-1, 1));
        canvas.Brush().SetColor(clLime);
        // With viewport origin 40 and extent -1, device x = 40 - x. So 5..25 maps to 35..15, the
        // same pixels as Ellipse(15, 4, 35, 18) drawn directly.
        canvas.Ellipse(5, 4, 25, 18); // device x 35 down to 15
    }
    {
        TCanvas canvas(direct);
        canvas.Brush().SetColor(clLime);
        canvas.Ellipse(15, 4, 35, 18);
    }
    EXPECT_EQ(mirrored, direct);
    EXPECT_EQ(InkBounds(mirrored), QRect(15, 4, 20, 14));
    EXPECT_EQ(PixelAt(mirrored, 25, 11), clLime);
    // 15 and 34 are the outline's outermost columns, since the right edge 35 is exclusive.
    EXPECT_EQ(PixelAt(mirrored, 15, 11), clBlack);
    EXPECT_EQ(PixelAt(mirrored, 34, 11), clBlack);
}

TEST(CanvasShapes, EllipseAndRoundRectStayWithinTheirRectangle) {
    const NothingCase cases[] = {
        {"ellipse", [](TCanvas& c) { c.Ellipse(3, 4, 29, 22); }},
        {"rounded rectangle", [](TCanvas& c) { c.RoundRect(3, 4, 29, 22, 13, 9); }},
        {"chord", [](TCanvas& c) { c.Chord(3, 4, 29, 22, 29, 4, 29, 22); }},
    };
    // Widths 1 and 4 check that an inside-frame pen of either width stays within the rectangle.
    for (int32_t width : {1, 4}) {
        for (const NothingCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", inside frame " << width);
            QImage image = WhiteImage(32, 26);
            {
                TCanvas canvas(image);
                canvas.Pen().SetWidth(width);
                canvas.Pen().SetStyle(psInsideFrame);
                canvas.Brush().SetColor(clYellow);
                c.draw(canvas);
            }
            const QRect ink = InkBounds(image);
            // The ink must stay within 3..28 × 4..21 and still span at least 20 columns. The
            // centre 16, 13 must be filled.
            EXPECT_TRUE(QRect(3, 4, 26, 18).contains(ink)) << Picture(image).toStdString();
            EXPECT_GE(ink.width(), 20);
            EXPECT_EQ(PixelAt(image, 16, 13), clYellow);
        }
    }
}

// The runs of one row, from its first inked pixel: lengths of inked and blank
// stretches in turn.
std::vector<int> Runs(const QImage& image, int y, int from, int to) {
    // The run lengths alternate ink, gap, ink, and so on.
    std::vector<int> runs;
    // Counting starts as inked, so a row that begins blank yields a first run of 0. Alternation
    // then stays ink-first.
    bool inked = true;
    int length = 0;
    for (int x = from; x < to; ++x) {
        const bool here = PixelAt(image, x, y) != clWhite;
        if (here != inked) {
            runs.push_back(length);
            inked = here;
            length = 0;
        }
        ++length;
    }
    // The last run is still open when the loop ends, so it is pushed here.
    runs.push_back(length);
    return runs;
}

struct DashCase {
    TPenStyle style;
    std::vector<int> firstRuns;
};

TEST(CanvasShapes, PenStylesLeaveTheirGaps) {
    // One-pixel-pen patterns at 96 dpi: a dash is 18 on and 6 off, and a dot 3 and 3.
    const DashCase cases[] = {
        {psSolid, {60}},           {psDash, {18, 6, 18, 6}},           {psDot, {3, 3, 3, 3}},
        {psDashDot, {9, 6, 3, 6}}, {psDashDotDot, {9, 3, 3, 3, 3, 3}},
    };
    for (const DashCase& c : cases) {
        SCOPED_TRACE(c.style);
        QImage image = WhiteImage(64, 8);
        {
            TCanvas canvas(image);
            canvas.Pen().SetStyle(c.style);
            canvas.SetBkMode(TRANSPARENT);
            canvas.MoveTo(0, 4);
            canvas.LineTo(60, 4);
        }
        std::vector<int> runs = Runs(image, 4, 0, 60);
        // Only as many runs as the case lists are compared. Fewer runs than listed leaves the
        // sizes different, so the check fails.
        runs.resize(std::min(runs.size(), c.firstRuns.size()));
        EXPECT_EQ(runs, c.firstRuns) << Picture(image).toStdString();
    }
}

TEST(CanvasShapes, OpaqueBackgroundFillsTheGapsWithTheBrushColour) {
    QImage image = WhiteImage(40, 4);
    {
        TCanvas canvas(image);
        canvas.Brush().SetColor(clRed);
        canvas.Pen().SetStyle(psDash);
        EXPECT_EQ(canvas.BkMode(), OPAQUE);
        canvas.MoveTo(0, 1);
        canvas.LineTo(40, 1);
    }
    // The 40-pixel row holds dash 18, gap 6, then a dash cut to 16 at the end. The gap takes the
    // brush's red, because the background is OPAQUE by default.
    EXPECT_EQ(CountColor(image, QRect(0, 1, 40, 1), clBlack), 18 + 16);
    EXPECT_EQ(CountColor(image, QRect(0, 1, 40, 1), clRed), 6);
}

TEST(CanvasShapes, BackgroundModeFollowsTheBrushUntilSetAndAfterItChanges) {
    QImage image = WhiteImage(4, 4);
    TCanvas canvas(image);
    EXPECT_EQ(canvas.BkMode(), OPAQUE);
    // Until set explicitly, the background mode follows the brush: a clear brush means
    // TRANSPARENT.
    canvas.Brush().SetStyle(bsClear);
    EXPECT_EQ(canvas.BkMode(), TRANSPARENT);
    canvas.SetBkMode(OPAQUE);
    canvas.SetBkColor(clGreen);
    EXPECT_EQ(canvas.BkMode(), OPAQUE);
    EXPECT_EQ(canvas.BkColor(), clGreen);
    // A brush change hands both values back to the brush: its blue, and TRANSPARENT from the clear
    // style still set.
    canvas.Brush().SetColor(clBlue);
    EXPECT_EQ(canvas.BkMode(), TRANSPARENT);
    EXPECT_EQ(canvas.BkColor(), clBlue);
}

// An ordinary pen's pattern is a one-pixel pen's on a 96-dpi screen, measured on
// the paper: scaled by the device's resolution and by a zooming mapping, and
// stretched by the pen's width in such pixels. Dashes have flat ends.
struct PaperPatternCase {
    // Each field sets up the pen and mapping that give the runs listed in firstRuns.
    const char* name;
    int32_t pixelsPerInch;
    // Window and viewport extents of an anisotropic mapping; 0: MM_TEXT.
    int32_t windowExtent;
    int32_t viewportExtent;
    int32_t penWidth;
    TPenStyle style;
    // The first runs of ink and gap in device pixels, within a pixel.
    std::vector<double> firstRuns;
};

TEST(CanvasShapes, OrdinaryPenPatternsAreMeasuredOnThePaperAtEveryWidth) {
    const PaperPatternCase cases[] = {
        {"three pixels wide", 96, 0, 0, 3, psDash, {54, 18, 54, 18}},
        {"dotted, two pixels wide", 96, 0, 0, 2, psDot, {6, 6, 6, 6}},
        {"one point at 300 dpi", 300, 0, 0, 4, psDash, {56.25, 18.75, 56.25, 18.75}},
        {"one point at 600 dpi", 600, 0, 0, 8, psDashDot, {56.25, 37.5, 18.75, 37.5, 56.25}},
        {"two points at 300 dpi", 300, 0, 0, 8, psDot, {28.125, 28.125, 28.125}},
        {"zoomed to 200 percent", 96, 1, 2, 1, psDash, {36, 12, 36, 12}},
        {"a hairline zoomed to 200 percent", 96, 1, 2, 0, psDash, {18, 6, 18, 6}},
        {"a hairline at 300 dpi", 300, 0, 0, 0, psDot, {9.375, 9.375, 9.375}},
        {"a quarter, as the print preview", 96, 4, 1, 1, psDash, {4.5, 1.5, 4.5, 1.5, 4.5}},
        // Shorter dots would fall between the pixels.
        {"dots of a quarter", 96, 4, 1, 1, psDot, {1, 1, 1, 1, 1}},
    };
    for (const PaperPatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = WhiteImage(240, 40);
        {
            TCanvas canvas(image, c.pixelsPerInch);
            if (c.windowExtent > 0) {
                canvas.SetMapMode(MM_ANISOTROPIC);
                canvas.SetWindowExt(c.windowExtent, c.windowExtent);
                canvas.SetViewportExt(c.viewportExtent, c.viewportExtent);
            }
            canvas.Pen().SetWidth(c.penWidth);
            canvas.Pen().SetStyle(c.style);
            canvas.SetBkMode(TRANSPARENT);
            // DPtoLP gives the line's logical ends, so whatever the mapping, it spans device x
            // 2..238 on row 20.
            const int32_t y = canvas.DPtoLP(TPoint{0, 20}).Y;
            canvas.MoveTo(canvas.DPtoLP(TPoint{2, 0}).X, y);
            canvas.LineTo(canvas.DPtoLP(TPoint{238, 0}).X, y);
        }
        // Runs of whole pixels add up to the pattern: compare the ends of each.
        const std::vector<int> runs = Runs(image, 20, 2, 238);
        // More runs than listed means the last listed run ended inside the line, not at its end.
        ASSERT_GT(runs.size(), c.firstRuns.size()) << Picture(image).toStdString();
        double expectedEnd = 0;
        int end = 0;
        for (size_t i = 0; i < c.firstRuns.size(); ++i) {
            expectedEnd += c.firstRuns[i];
            end += runs[i];
            EXPECT_NEAR(end, expectedEnd, 1.0) << "run " << i << Picture(image).toStdString();
        }
    }
}

TEST(CanvasShapes, GeometricPenHasFlatEndsAndKeepsItsStyle) {
    QImage flat = WhiteImage(40, 20);
    QImage round = WhiteImage(40, 20);
    QImage dashed = WhiteImage(80, 20);
    {
        TCanvas canvas(flat);
        canvas.Pen().SetGeometric(6, clBlack, pecFlat, pjMiter);
        canvas.MoveTo(10, 10);
        canvas.LineTo(30, 10);
    }
    {
        TCanvas canvas(round);
        canvas.Pen().SetWidth(6);
        canvas.MoveTo(10, 10);
        canvas.LineTo(30, 10);
    }
    {
        TCanvas canvas(dashed);
        canvas.Pen().SetGeometric(4, clBlack, pecFlat, pjMiter, psDash);
        canvas.SetBkMode(TRANSPARENT);
        canvas.MoveTo(0, 10);
        canvas.LineTo(80, 10);
    }
    // Rows 10 - 6 / 2 .. 10 + 6 / 2 - 1, columns 10 .. 29.
    EXPECT_EQ(InkBounds(flat), QRect(10, 7, 20, 6)) << Picture(flat).toStdString();
    EXPECT_LT(InkBounds(round).left(), 10);
    EXPECT_GT(InkBounds(round).right(), 30);
    // The geometric dash is stretched by the width of 4 and not by resolution: 3 × 4 = 12 on, 1 ×
    // 4 = 4 off.
    EXPECT_EQ(Runs(dashed, 10, 0, 32), (std::vector<int>{12, 4, 12, 4}));
}

TEST(CanvasShapes, ChangingTheGeometricPenMakesItOrdinary) {
    QImage image = WhiteImage(4, 4);
    TCanvas canvas(image);
    canvas.Pen().SetGeometric(6, clRed, pecFlat, pjMiter);
    EXPECT_TRUE(canvas.Pen().Geometric());
    // A mode change keeps the pen geometric.
    canvas.Pen().SetMode(pmXor);
    EXPECT_TRUE(canvas.Pen().Geometric());
    canvas.Pen().SetColor(clBlue);
    // A colour change makes it ordinary again: the width of 6 stays, but the end cap returns to
    // round.
    EXPECT_FALSE(canvas.Pen().Geometric());
    EXPECT_EQ(canvas.Pen().EndCap(), pecRound);
    EXPECT_EQ(canvas.Pen().Width(), 6);
}

TEST(CanvasShapes, LineToLeavesOutItsEndAndMovesThePen) {
    QImage image = WhiteImage(16, 16);
    {
        TCanvas canvas(image);
        canvas.MoveTo(2, 2);
        canvas.LineTo(10, 2);
        EXPECT_EQ(canvas.PenPos(), (TPoint{10, 2}));
        canvas.LineTo(10, 12);
        canvas.Polyline({{1, 14}, {5, 14}, {5, 10}});
    }
    // 2, 2 to 10, 2 inks columns 2..9, which is 8 pixels. The vertical line inks rows 2..11, which
    // is 10 pixels. Polyline likewise leaves out its last point, 5, 10.
    EXPECT_EQ(CountColor(image, QRect(2, 2, 8, 1), clBlack), 8);
    EXPECT_EQ(CountColor(image, QRect(10, 2, 1, 10), clBlack), 10);
    EXPECT_EQ(PixelAt(image, 10, 12), clWhite);
    EXPECT_EQ(PixelAt(image, 5, 14), clBlack);
    EXPECT_EQ(PixelAt(image, 5, 10), clWhite);
}

TEST(CanvasShapes, ThinLinesInEveryDirectionLeaveOutTheirEnd) {
    const TRect lines[] = {
        {2, 9, 16, 9},  {16, 9, 2, 9},  {9, 2, 9, 16},  {9, 16, 9, 2},  {2, 2, 16, 16}, {16, 16, 2, 2},
        {2, 16, 16, 2}, {16, 2, 2, 16}, {2, 4, 16, 11}, {16, 11, 2, 4}, {4, 2, 11, 16}, {11, 16, 4, 2},
    };
    for (const TRect& l : lines) {
        SCOPED_TRACE(testing::Message() << l.Left << "," << l.Top << " to " << l.Right << "," << l.Bottom);
        QImage image = WhiteImage(20, 20);
        {
            TCanvas canvas(image);
            canvas.MoveTo(l.Left, l.Top);
            canvas.LineTo(l.Right, l.Bottom);
        }
        EXPECT_EQ(PixelAt(image, l.Left, l.Top), clBlack) << Picture(image).toStdString();
        EXPECT_EQ(PixelAt(image, l.Right, l.Bottom), clWhite) << Picture(image).toStdString();
        // One pixel per step along the longer axis with the end left out: 2, 4 to 16, 11 gives
        // max(14, 7) = 14 pixels.
        EXPECT_EQ(CountColor(image, image.rect(), clBlack),
                  std::max(std::abs(l.Width()), std::abs(l.Height())));
    }
}

TEST(CanvasShapes, ClosedOutlineOfLinesDrawsEveryPixelOnce) {
    QImage image = WhiteImage(20, 20);
    {
        TCanvas canvas(image);
        // XOR with white turns a white pixel black, and a second pass turns it white again. A
        // fully black frame therefore shows that no corner was drawn twice.
        canvas.Pen().SetMode(pmXor);
        canvas.Pen().SetColor(clWhite);
        canvas.MoveTo(3, 3);
        canvas.LineTo(15, 3);
        canvas.LineTo(15, 12);
        canvas.LineTo(3, 12);
        canvas.LineTo(3, 3);
    }
    ExpectFramedRectangle(image, QRect(3, 3, 13, 10), 1, clBlack, clWhite);
}

TEST(CanvasShapes, PenWidthFollowsTheZoomButWidthZeroStaysOnePixel) {
    for (int32_t width : {0, 1, 3}) {
        SCOPED_TRACE(width);
        QImage image = WhiteImage(40, 40);
        {
            TCanvas canvas(image);
            SetZoom(canvas, 200);
            canvas.Pen().SetWidth(width);
            canvas.Pen().SetGeometric(width, clBlack, pecFlat, pjMiter);
            canvas.MoveTo(2, 10);
            canvas.LineTo(15, 10);
        }
        EXPECT_EQ(InkBounds(image).height(), width == 0 ? 1 : 2 * width) << Picture(image).toStdString();
        EXPECT_EQ(InkBounds(image).width(), 26);
    }
}

// A picture with every grey from top to bottom, so that raster operations show.
QImage Shaded() {
    QImage image = WhiteImage(40, 40);
    // Channels reach at most 39 × 6 = 234 and (39 + 39) × 3 = 234, so none exceeds 255.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 6, y * 6, (x + y) * 3));
    return image;
}

TEST(CanvasShapes, XorTwiceRestoresThePicture) {
    const NothingCase cases[] = {
        {"line", [](TCanvas& c) { c.MoveTo(3, 3), c.LineTo(35, 20); }},
        {"rectangle outline", [](TCanvas& c) { c.Rectangle(2, 4, 30, 36); }},
        {"dotted rubber band",
         [](TCanvas& c) {
             c.Pen().SetStyle(psDot);
             c.Rectangle(5, 5, 33, 29);
         }},
        {"ellipse outline", [](TCanvas& c) { c.Ellipse(4, 6, 36, 30); }},
        {"filled rectangle",
         [](TCanvas& c) {
             // A solid brush here makes the fill, not just the outline, undo itself on the second
             // pass.
             c.Brush().SetStyle(bsSolid);
             c.Rectangle(2, 4, 30, 36);
         }},
    };
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage original = Shaded();
        QImage image = original;
        {
            TCanvas canvas(image);
            canvas.Pen().SetWidth(0);
            canvas.Pen().SetColor(clWhite);
            canvas.Pen().SetMode(pmXor);
            canvas.Brush().SetStyle(bsClear);
            c.draw(canvas);
            // This check ensures the first pass drew something. Otherwise the final equality would
            // pass trivially.
            EXPECT_NE(image, original);
            c.draw(canvas);
        }
        EXPECT_EQ(image, original);
    }
}

TEST(CanvasShapes, PenModesCombinePenAndScreen) {
    QImage image = WhiteImage(8, 8);
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixelColor(x, y, Qt::black);
    {
        TCanvas canvas(image);
        // With pmMergePenNot the pen is ORed with the inverted screen, changing only the outline
        // pixels of 0..8.
        canvas.Pen().SetMode(pmMergePenNot);
        canvas.Pen().SetColor(clSilver);
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(0, 0, 8, 8);
        // pmNop leaves the screen as it is, so the red outline of 2..6 must leave no trace.
        canvas.Pen().SetMode(pmNop);
        canvas.Pen().SetColor(clRed);
        canvas.Rectangle(2, 2, 6, 6);
    }
    // Silver or not white is silver; silver or not black is white.
    EXPECT_EQ(PixelAt(image, 0, 0), clSilver);
    EXPECT_EQ(PixelAt(image, 0, 7), clWhite);
    EXPECT_EQ(PixelAt(image, 2, 2), clWhite);
    EXPECT_EQ(PixelAt(image, 2, 5), clBlack);
}

TEST(CanvasShapes, FillRectIgnoresThePenMode) {
    QImage image = WhiteImage(8, 8);
    {
        TCanvas canvas(image);
        canvas.Pen().SetMode(pmXor);
        canvas.Brush().SetColor(clNavy);
        canvas.FillRect({1, 1, 5, 5});
    }
    // 1..5 is a 4 × 4 block, painted plainly in navy despite the XOR pen mode.
    EXPECT_EQ(CountColor(image, image.rect(), clNavy), 16);
    EXPECT_EQ(InkBounds(image), QRect(1, 1, 4, 4));
}

TEST(CanvasShapes, ClippingConfinesDrawing) {
    QImage image = WhiteImage(40, 40);
    {
        TCanvas canvas(image);
        SetZoom(canvas, 200);
        canvas.Brush().SetColor(clBlack);
        // The clip is given in logical units. At zoom 200, {2, 3, 10, 8} is device 4..19 × 6..15,
        // so 16 × 10 = 160 pixels.
        canvas.IntersectClipRect({2, 3, 10, 8});
        EXPECT_EQ(canvas.ClipRect(), (TRect{2, 3, 10, 8}));
        canvas.FillRect({0, 0, 20, 20});
    }
    EXPECT_EQ(InkBounds(image), QRect(4, 6, 16, 10));
    EXPECT_EQ(CountColor(image, image.rect(), clBlack), 160);
}

TEST(CanvasShapes, ClipRegionsAreDevicePixelsAndSaveDCRestoresThem) {
    QImage image = WhiteImage(30, 30);
    {
        TCanvas canvas(image);
        canvas.Brush().SetColor(clBlack);
        const int32_t level = canvas.SaveDC();
        EXPECT_EQ(level, 1);
        SetZoom(canvas, 200);
        canvas.SelectClipRgn(QRegion(0, 0, 10, 10));
        canvas.ExcludeClipRect({0, 0, 2, 2}); // device 0..3
        canvas.SaveDC();
        // The second SaveDC holds the region with its corner cut out. Removing it and then
        // restoring level -1 brings the cut region back for the fill: 100 - 16 pixels.
        canvas.RemoveClipRgn();
        EXPECT_TRUE(canvas.RestoreDC(-1));
        canvas.FillRect({0, 0, 30, 30});
        // Restoring level 1 undoes the zoom and the clip. That level is then gone, so a later
        // RestoreDC(1) fails, and 0 is never valid.
        EXPECT_TRUE(canvas.RestoreDC(level));
        EXPECT_EQ(canvas.MapMode(), MM_TEXT);
        EXPECT_FALSE(canvas.ClipRgn().has_value());
        EXPECT_FALSE(canvas.RestoreDC(1));
        EXPECT_FALSE(canvas.RestoreDC(0));
        canvas.FillRect({20, 20, 22, 22});
    }
    EXPECT_EQ(CountColor(image, QRect(0, 0, 20, 20), clBlack), 100 - 16);
    EXPECT_EQ(CountColor(image, QRect(20, 20, 10, 10), clBlack), 4);
}

TEST(CanvasShapes, PixelsAreReadAndWrittenThroughTheMapping) {
    QImage image = WhiteImage(20, 20);
    TCanvas canvas(image);
    // Logical x, y maps to device x + 5, y + 5. So 1, 2 is pixel 6, 7, and -6, 0 falls off the
    // image at x = -1.
    canvas.SetViewportOrg(5, 5);
    canvas.SetPixels(1, 2, clFuchsia);
    EXPECT_EQ(canvas.Pixels(1, 2), clFuchsia);
    EXPECT_EQ(canvas.Pixels(0, 0), clWhite);
    EXPECT_EQ(canvas.Pixels(-6, 0), CLR_INVALID);
    canvas.IntersectClipRect({0, 0, 2, 2});
    // After clipping to 0..2, y = 2 lies outside the clip, so the read gives CLR_INVALID.
    EXPECT_EQ(canvas.Pixels(1, 2), CLR_INVALID);
    EXPECT_EQ(PixelAt(image, 6, 7), clFuchsia);
}

TEST(CanvasShapes, FrameRectUsesTheBrush) {
    QImage image = WhiteImage(12, 12);
    {
        TCanvas canvas(image);
        canvas.Brush().SetColor(clTeal);
        canvas.FrameRect({1, 1, 11, 9});
    }
    // FrameRect paints a one-pixel band in the brush colour and leaves the inside untouched.
    ExpectFramedRectangle(image, QRect(1, 1, 10, 8), 1, clTeal, clWhite);
}

// x three pixels a unit, y two, and y up from the bottom when flipped.
void SetStretch(TCanvas& canvas, bool flipped) {
    ASSERT_TRUE(canvas.SetMapMode(MM_ANISOTROPIC));
    ASSERT_TRUE(canvas.SetWindowExt(10, 10));
    ASSERT_TRUE(canvas.SetViewportExt(30, flipped ? -20 : 20));
    // When flipped, device y = 20 - 2y, so logical y 1..9 becomes device rows 18 up to 2.
    canvas.SetViewportOrg(0, flipped ? 20 : 0);
}

TEST(CanvasShapes, FrameRectBandsAreOneUnitOfTheirOwnAxis) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "y up" : "y down");
        QImage image = WhiteImage(32, 24);
        {
            TCanvas canvas(image);
            SetStretch(canvas, flipped);
            canvas.Brush().SetColor(clTeal);
            // Logical 1..9 is device 3..26 × 2..17 in either direction. The bands are one unit of
            // their own axis: 3 pixels for the left and right sides, 2 for the top and bottom.
            canvas.FrameRect({1, 1, 9, 9});
        }
        const QRect outer(3, 2, 24, 16);
        ExpectFrame(image, outer, outer.adjusted(3, 2, -3, -2), clTeal, clWhite);
    }
}

struct ReversedCase {
    const char* name;
    bool flipped;
    TRect rect;
};

// GDI checks the logical rectangle: reversed, it draws nothing even where the
// mapping would turn it round.
TEST(CanvasShapes, ReversedRectanglesFillAndFrameNothing) {
    // Under the flipped mapping, {1, 9, 9, 1} would come out as device rows 2..17, the right way
    // round, yet it must still draw nothing.
    const ReversedCase cases[] = {
        {"right left of left", false, {9, 1, 1, 9}},
        {"bottom above top", false, {1, 9, 9, 1}},
        {"both", false, {9, 9, 1, 1}},
        {"bottom above top, y up", true, {1, 9, 9, 1}},
    };
    for (const ReversedCase& c : cases)
        for (bool frame : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (frame ? " / FrameRect" : " / FillRect"));
            QImage image = WhiteImage(32, 24);
            {
                TCanvas canvas(image);
                SetStretch(canvas, c.flipped);
                canvas.Brush().SetColor(clNavy);
                // FillRect and FrameRect are both void, so the conditional only picks which one
                // runs.
                frame ? canvas.FrameRect(c.rect) : canvas.FillRect(c.rect);
            }
            EXPECT_TRUE(InkBounds(image).isNull()) << Picture(image).toStdString();
        }
}

TEST(CanvasShapes, FillRectUnderAMappingThatTurnsY) {
    QImage image = WhiteImage(32, 24);
    {
        TCanvas canvas(image);
        SetStretch(canvas, true);
        canvas.Brush().SetColor(clNavy);
        // Logical 1..9 with y turned lands on device rows 2..17 and fills the whole 24 × 16 =
        // 384-pixel block.
        canvas.FillRect({1, 1, 9, 9});
    }
    EXPECT_EQ(InkBounds(image), QRect(3, 2, 24, 16));
    EXPECT_EQ(CountColor(image, image.rect(), clNavy), 24 * 16);
}

} // namespace
