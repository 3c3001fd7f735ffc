#include "foundation/canvas/DTPWin.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/foundation/canvas/CanvasTestSupport.h"

#include <QColor>
#include <QRegion>

namespace brevanto {

namespace {

using L = TCardLayout;

int BlackPixelsIn(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += PixelAt(image, x, y) == Black;
    return count;
}

} // namespace

TEST_F(CardFormTest, LetterPageHasItsBorderMarginsAndGreyAround) {
    TCardForm& form = NewWindow(L::CertificatePortrait);
    form.SetZoomIndex(5);
    const QImage image = RenderPageView(form, QStringLiteral("card_certificate_100"));
    // The border from (48, 48) to (866, 1106): its last pixels at 865 and 1105.
    for (QPoint corner : {QPoint(48, 48), QPoint(865, 48), QPoint(48, 1105), QPoint(865, 1105)})
        EXPECT_EQ(PixelAt(image, corner.x(), corner.y()), Black) << corner.x() << "," << corner.y();
    EXPECT_EQ(PixelAt(image, 47, 47), Silver);
    EXPECT_EQ(PixelAt(image, 866, 500), Silver);
    EXPECT_EQ(PixelAt(image, 500, 1106), Silver);
    EXPECT_EQ(PixelAt(image, 1100, 1200), Silver);
    EXPECT_EQ(PixelAt(image, 500, 500), White);
    // The quarter-inch printer margins, 24 pixels inside the page.
    EXPECT_EQ(PixelAt(image, 72, 500), Cyan);
    EXPECT_EQ(PixelAt(image, 500, 72), Cyan);
    EXPECT_EQ(PixelAt(image, 841, 500), Cyan);
    EXPECT_EQ(PixelAt(image, 500, 1081), Cyan);
    EXPECT_EQ(PixelAt(image, 71, 500), White);
}

TEST_F(CardFormTest, FoldLineSeparatesTheShownPanels) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    form.SetZoomIndex(5);
    form.SetShownPanels(1u << 0 | 1u << 3);
    const QImage image = RenderPageView(form, QStringLiteral("card_bifold_outside_100"));
    // Panel 3 covers x 49..576, the fold is x 577, panel 0 starts at 578.
    EXPECT_EQ(PixelAt(image, 577, 400), Gray);
    EXPECT_EQ(PixelAt(image, 577, 49), Gray);
    EXPECT_EQ(PixelAt(image, 576, 400), White);
    EXPECT_EQ(PixelAt(image, 578, 400), White);
    // The page border spans both panels and the fold: 528 + 1 + 528 pixels inside.
    EXPECT_EQ(PixelAt(image, 1105, 400), White);
    EXPECT_EQ(PixelAt(image, 1106, 400), Black);
    EXPECT_EQ(PixelAt(image, 1107, 400), Silver);
    // No printer margin on the fold: panel 0's right margin is at its far edge.
    EXPECT_EQ(PixelAt(image, 72, 400), Cyan);
    EXPECT_EQ(PixelAt(image, 1082, 400), Cyan);
    // One panel alone has no fold line.
    form.SetShownPanels(1u << 0);
    const QImage single = RenderPageView(form, QStringLiteral("card_bifold_panel0_100"));
    EXPECT_EQ(PixelAt(single, 577, 400), Black);
    EXPECT_EQ(PixelAt(single, 578, 400), Silver);
    EXPECT_EQ(PixelAt(single, 300, 400), White);
}

TEST_F(CardFormTest, PhotoSheetShowsTenDottedOutlines) {
    // Category 24: two columns and five rows of 3.5 x 2 inch photos, 0.75 inch
    // from the left and half an inch from the top.
    TCardForm& form = NewWindow(L::CertificatePortrait, 24);
    form.SetZoomIndex(5);
    const QImage image = RenderPageView(form, QStringLiteral("card_photo_sheet_24"));
    const int left = 48 + 72;
    const int top = 48 + 48;
    const int width = 336;
    const int height = 192;
    for (int row = 0; row <= 5; ++row) {
        const int y = top + row * height;
        const int length = 2 * width - 20;
        const int dots = CountOnRow(image, Blue, y, left + 10, left + 2 * width - 10);
        // Dotted, not solid, across both columns; the rows touch, so the edges
        // between them are drawn twice.
        EXPECT_GT(dots, length / 3) << row;
        EXPECT_LT(dots, row == 0 || row == 5 ? length * 2 / 3 : length - 20) << row;
    }
    for (int column = 0; column <= 2; ++column) {
        const int x = left + column * width;
        const int dots = CountOnColumn(image, Blue, x, top + 10, top + 5 * height - 10);
        EXPECT_GT(dots, 5 * height / 4) << column;
    }
    // Nothing outside the ten photos.
    EXPECT_EQ(CountOnRow(image, Blue, top - 2, 0, 1000), 0);
    EXPECT_EQ(CountOnRow(image, Blue, top + 5 * height + 2, 0, 1000), 0);
    EXPECT_EQ(CountOnColumn(image, Blue, left + 2 * width + 2, 0, 1150), 0);
    EXPECT_EQ(CountOnColumn(image, Blue, left - 2, 0, 1150), 0);
}

TEST_F(CardFormTest, GridPointsAtBothEndsOfTheZoom) {
    Host.ShowGrid = true;
    Host.Grid = 8;
    TCardForm& form = NewWindow(L::CertificatePortrait);
    // The first grid point lies at the panel origin (49, 49) plus 8, less 1.
    form.DTPWindow()->SetZoomFactor(400);
    const QImage large = RenderPageView(form, QStringLiteral("card_grid_400"));
    EXPECT_EQ(PixelAt(large, 224, 224), Black);
    EXPECT_EQ(PixelAt(large, 256, 224), Black);
    EXPECT_EQ(PixelAt(large, 225, 224), White);
    EXPECT_EQ(PixelAt(large, 240, 240), White);
    EXPECT_EQ(PixelAt(large, 228, 227), White);
    form.DTPWindow()->SetZoomFactor(25);
    const QImage small = RenderPageView(form, QStringLiteral("card_grid_25"));
    EXPECT_EQ(PixelAt(small, 14, 14), Black);
    EXPECT_EQ(PixelAt(small, 16, 14), Black);
    EXPECT_EQ(PixelAt(small, 15, 15), White);
    // 1056 / 8 = 132 rows of 102 points, at 25 % four to every other pixel.
    EXPECT_GT(BlackPixelsIn(small, QRect(20, 20, 150, 200)), 70 * 95);
}

TEST_F(CardFormTest, NoGridWithoutAPositiveStep) {
    Host.ShowGrid = true;
    TCardForm& form = NewWindow(L::CertificatePortrait);
    form.SetZoomIndex(5);
    for (int step : {0, -8}) {
        Host.Grid = step;
        form.RepaintPageView();
        const QImage image = RenderPageView(form, QStringLiteral("card_grid_none"));
        EXPECT_EQ(BlackPixelsIn(image, QRect(80, 80, 700, 900)), 0) << step;
    }
}

TEST_F(CardFormTest, ObjectsAndTheirHandlesArePainted) {
    TCardForm& form = NewWindow(L::CertificatePortrait);
    form.SetZoomIndex(5);
    TTestCardObject& below = AddObject(form, 0, TRect{100, 100, 300, 200});
    below.Fill = clRed;
    TTestCardObject& above = AddObject(form, 0, TRect{250, 150, 400, 300});
    above.Fill = clBlue;
    TTestCardObject& other = AddObject(form, 0, TRect{100, 500, 200, 600});
    form.Select(&below);
    const QImage image = RenderPageView(form, QStringLiteral("card_selection_single"));
    // Screen rectangle (96, 96, 288, 192) at the page corner (49, 49).
    EXPECT_EQ(PixelAt(image, 170, 170), Red);
    // The later object lies on top.
    EXPECT_EQ(PixelAt(image, 300, 210), Blue);
    // Black handles of 10 x 10 pixels on the corners and the middles of the sides.
    for (QPoint centre : {QPoint(145, 145), QPoint(241, 145), QPoint(337, 145), QPoint(145, 193),
                          QPoint(145, 241), QPoint(241, 241)}) {
        EXPECT_EQ(PixelAt(image, centre.x(), centre.y()), Black) << centre.x() << "," << centre.y();
        EXPECT_EQ(PixelAt(image, centre.x() - 5, centre.y() - 5), Black);
        EXPECT_EQ(PixelAt(image, centre.x() + 4, centre.y() + 4), Black);
    }
    EXPECT_EQ(PixelAt(image, 140, 151), White);
    // Two selected objects have grey handles.
    form.Select(&other);
    const QImage several = RenderPageView(form, QStringLiteral("card_selection_several"));
    EXPECT_EQ(PixelAt(several, 145, 145), Gray);
    EXPECT_EQ(PixelAt(several, 145, 529), Gray);
}

TEST_F(CardFormTest, PaintSkipsObjectsOutsideThePaintRectangle) {
    TCardForm& form = NewWindow(L::CertificatePortrait);
    form.SetZoomIndex(5);
    TTestCardObject& nearCorner = AddObject(form, 0, TRect{0, 0, 50, 50});
    TTestCardObject& far = AddObject(form, 0, TRect{500, 800, 600, 900});
    RenderPageView(form, QStringLiteral("card_clip"));
    nearCorner.DrawCount = 0;
    far.DrawCount = 0;
    form.DTPWindow()->Canvas()->Surface()->repaint(QRect(40, 40, 30, 30));
    EXPECT_EQ(nearCorner.DrawCount, 1);
    EXPECT_EQ(far.DrawCount, 0);
    // Invalidating an object asks for its own rectangle only.
    form.InvalidateObject(&far);
    FlushCanvasEvents();
    EXPECT_EQ(far.DrawCount, 1);
    EXPECT_EQ(nearCorner.DrawCount, 1);
}

TEST_F(CardFormTest, WholeWindowLooksLikeADocumentWindow) {
    Host.ShowGrid = true;
    Host.Grid = 16;
    TCardForm& form = NewWindow(L::BifoldVertical, 0, 900, 700);
    form.SetShownPanels(1u << 0 | 1u << 3);
    TTestCardObject& a = AddObject(form, 3, TRect{100, 100, 450, 300});
    a.Fill = clTeal;
    TTestCardObject& b = AddObject(form, 0, TRect{75, 400, 475, 700});
    b.Fill = clYellow;
    form.Select(&a);
    const QImage image = GrabAndKeep(&form, QStringLiteral("card_window_bifold"));
    // The rulers along the top and the left, the page view beside them.
    EXPECT_EQ(image.size(), QSize(900, 700));
    const QImage view = RenderPageView(form, QStringLiteral("card_window_bifold_view"));
    // At 50 %: the fold line at x 577 and the inside of the teal object.
    const TRect fold = form.DTPWindow()->Canvas()->LogicalToDevice(TRect{577, 200, 578, 201});
    EXPECT_EQ(PixelAt(view, fold.Left, fold.Top), Gray);
    const TRect inside = form.DTPWindow()->Canvas()->LogicalToDevice(TRect{249, 199, 250, 200});
    EXPECT_EQ(PixelAt(view, inside.Left, inside.Top), qRgb(0, 128, 128));
}

} // namespace brevanto
