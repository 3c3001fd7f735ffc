/*
 * Checks how text controls draw themselves through PrintPage onto a TCanvas and as widgets. Each
 * frame of a chain draws only its own share, a zoomed canvas scales the page, and transparent
 * frames leave the background. Line breaks stay the same at every zoom and at screen and printer
 * resolution, and nothing is drawn without a device or for page 2. DrawOnScreen places the page
 * through the page margins in twips with the print offset off, while PrintedLines draws with the
 * offset on and zero margins. Results are read back from the pictures with InkBounds and InkLines.
 */
#include "platform/gdi/Canvas.h"
#include "platform/gdi/GdiConstants.h"
#include "tests/platform/richtext/TextControlTestSupport.h"

#include <QPainter>

namespace {

class FrameDrawingTest : public RichTextTest {};

// 1440 twips per inch divided by 96 pixels per inch gives 15, so a 20-pixel margin becomes 300
// twips.
constexpr int TwipsPerPixel = 15; // at 96 pixels per inch

// Draws page 1 of control on canvas in screen mode at logical pixel (x, y).
void DrawOnScreen(TTXTextControl& control, TCanvas& canvas, int x, int y, int16_t printZoom) {
    control.SetPrintOffset(false);
    control.SetPageMarginL(x * TwipsPerPixel);
    control.SetPageMarginT(y * TwipsPerPixel);
    control.SetPrintZoom(printZoom);
    // The device is set only around PrintPage and cleared afterwards, so each call draws once on
    // the canvas it is given and the canvas can end when the caller's scope does.
    control.SetPrintDevice(&canvas);
    control.PrintPage(1);
    control.SetPrintDevice(nullptr);
}

TEST_F(FrameDrawingTest, EachFrameDrawsItsOwnPartOfTheChain) {
    std::vector<TTXTextControl*> chain = AddChain(2, 200, 60);
    chain[0]->SetText(LongParagraph());
    // Two 200-pixel frames at x 10 and 240 fit in 460 pixels, and the InkBounds halves split
    // between them at 230.
    QImage image = WhitePicture(460, 120, 96);
    {
        TCanvas canvas(image);
        DrawOnScreen(*chain[0], canvas, 10, 20, 100);
        DrawOnScreen(*chain[1], canvas, 240, 20, 100);
    }
    SavePicture(image, QStringLiteral("richtext-chain"));
    const QRect first = InkBounds(image, QRect(0, 0, 230, 120));
    const QRect second = InkBounds(image, QRect(230, 0, 230, 120));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // The first frame's ink must lie inside its own 200 x 60 box at (10, 20); on failure the
    // message prints where the ink began and how wide it was.
    EXPECT_TRUE(QRect(10, 20, 200, 60).contains(first))
        << first.x() << "," << first.y() << " " << first.width();
    EXPECT_TRUE(QRect(240, 20, 200, 60).contains(second))
        << "the rest of the chain's text is not drawn below";
    // Three lines in the left half: the first frame draws only the lines that fit its 60-pixel
    // height.
    EXPECT_EQ(InkLines(image.copy(0, 0, 230, 120)).size(), 3u);
}

TEST_F(FrameDrawingTest, ZoomedCanvasAndPageOnlyPageOneOfAnUnlinkedFrame) {
    TTXTextControl* control = AddControl(10, 10, 200, 60);
    control->SetText(LongParagraph());
    // Back style 1 gives an opaque white page here and back style 0 a transparent one in the next
    // test, as the pixel checks show.
    control->SetBackStyle(1);
    QImage image = WhitePicture(500, 200, 96);
    // A gray background lets the white page be told apart from pixels nothing touched.
    image.fill(Qt::gray);
    {
        TCanvas canvas(image);
        // Window extent 100 against viewport extent 200 doubles every logical unit, so the
        // 10-pixel margins land at (20, 20) and the 200 x 60 frame covers 400 x 120 pixels, as
        // checked below.
        canvas.SetMapMode(MM_ANISOTROPIC);
        canvas.SetWindowExt(100, 100);
        canvas.SetViewportExt(200, 200);
        DrawOnScreen(*control, canvas, 10, 10, 200);
    }
    SavePicture(image, QStringLiteral("richtext-zoom200"));
    // The opaque page covers 400 by 120 pixels at (20, 20), and nothing else.
    EXPECT_EQ(image.pixelColor(19, 19), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(21, 21), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(419, 139), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(421, 141), QColor(Qt::gray));
    // The zoomed page still breaks the paragraph into the same three lines.
    EXPECT_EQ(InkLines(image.copy(20, 20, 400, 120)).size(), 3u);
}

TEST_F(FrameDrawingTest, TransparentFramesLeaveTheBackground) {
    TTXTextControl* control = AddControl(10, 10, 200, 60);
    control->SetText(QStringLiteral("x"));
    control->SetBackStyle(0);
    QImage image = WhitePicture(300, 100, 96);
    image.fill(Qt::gray);
    {
        TCanvas canvas(image);
        DrawOnScreen(*control, canvas, 0, 0, 100);
    }
    // (100, 40) lies inside the 200 x 60 frame but away from the single "x", so gray there means
    // no background was painted.
    EXPECT_EQ(image.pixelColor(100, 40), QColor(Qt::gray));
}

// The lines of the control's page 1 drawn at pixelsPerInch in printer mode.
std::vector<TInkLine> PrintedLines(TTXTextControl& control, int pixelsPerInch, const QString& name) {
    // The picture grows with the resolution so it always covers 320 x 200 logical pixels; at 600
    // per inch that is 2000 x 1250.
    const int width = 320 * pixelsPerInch / 96;
    const int height = 200 * pixelsPerInch / 96;
    QImage image = WhitePicture(width, height, pixelsPerInch);
    {
        TCanvas canvas(image, pixelsPerInch);
        // Printer mode, unlike DrawOnScreen: the print offset is on and both margins are zero.
        control.SetPrintOffset(true);
        control.SetPageMarginL(0);
        control.SetPageMarginT(0);
        control.SetPrintZoom(100);
        control.SetPrintDevice(&canvas);
        control.PrintPage(1);
        control.SetPrintDevice(nullptr);
    }
    SavePicture(image, name);
    return InkLines(image);
}

TEST_F(FrameDrawingTest, LineBreaksAreTheSameAtEveryZoomAndOnThePrinter) {
    std::vector<TTXTextControl*> chain = AddChain(2, 300, 100);
    chain[0]->SetText(LongParagraph());
    const QString second = chain[1]->Text();
    // The zooms end at 100, so the chain is back at its normal size before the printed comparison
    // below.
    for (const int zoom : {50, 400, 100}) {
        for (TTXTextControl* control : chain) {
            control->SetZoomFactor(static_cast<int16_t>(zoom));
            // The widget is resized with the zoom so it keeps showing the same page area; at zoom
            // 400 it becomes 1200 x 400.
            control->resize(300 * zoom / 100, 100 * zoom / 100);
        }
        // An unchanged second frame means the first frame broke its text at the same place at this
        // zoom.
        EXPECT_EQ(chain[1]->Text(), second) << zoom;
    }
    // The screen's and a printer's lines: as many, each as wide (the same words).
    const std::vector<TInkLine> screen = PrintedLines(*chain[0], 96, QStringLiteral("richtext-96dpi"));
    const std::vector<TInkLine> printer = PrintedLines(*chain[0], 600, QStringLiteral("richtext-600dpi"));
    ASSERT_EQ(screen.size(), printer.size());
    ASSERT_GE(screen.size(), 4u);
    for (size_t i = 0; i < screen.size(); ++i)
        EXPECT_NEAR(printer[i].Right * 96.0 / 600, screen[i].Right, 2.0) << "line " << i;
}

TEST_F(FrameDrawingTest, NoDeviceOrAnotherPageDrawsNothing) {
    TTXTextControl* control = AddControl(10, 10, 200, 60);
    control->SetText(LongParagraph());
    // With no device set, PrintPage is called and must not draw or fail.
    control->PrintPage(1);
    QImage image = WhitePicture(300, 100, 96);
    {
        TCanvas canvas(image);
        control->SetPrintDevice(&canvas);
        // With a device, page 2 of this frame draws nothing, so the picture stays blank.
        control->PrintPage(2);
        control->SetPrintDevice(nullptr);
    }
    EXPECT_TRUE(InkBounds(image, image.rect()).isNull());
}

TEST_F(FrameDrawingTest, TheControlShowsItsTextAtItsZoom) {
    TTXTextControl* control = AddControl(10, 10, 200, 60);
    control->SetText(QStringLiteral("Painted text"));
    control->SetBorderStyle(0);
    // grab renders the widget as it appears on screen, not through PrintPage.
    const QImage normal = control->grab().toImage();
    control->SetZoomFactor(200);
    // The widget is doubled with the zoom so the doubled text still fits.
    control->resize(400, 120);
    const QImage zoomed = control->grab().toImage();
    const QRect normalInk = InkBounds(normal, normal.rect());
    const QRect zoomedInk = InkBounds(zoomed, zoomed.rect());
    ASSERT_FALSE(normalInk.isNull());
    EXPECT_NEAR(zoomedInk.height(), 2 * normalInk.height(), 2);
    EXPECT_NEAR(zoomedInk.width(), 2 * normalInk.width(), 2);
    // The selection shows while the control has the focus.
    Activate();
    control->setFocus();
    // Characters 8 to 11 of "Painted text" are the word "text".
    control->SetSelStart(8);
    control->SetSelLength(4);
    const QImage selected = control->grab().toImage();
    SavePicture(selected, QStringLiteral("richtext-widget-200"));
    const QColor highlight = control->palette().color(QPalette::Highlight);
    // Near the right end of the ink lies the selected "text" and near the left end lies the
    // unselected "Painted", so only the first shows the highlight color.
    EXPECT_EQ(selected.pixelColor(zoomedInk.right() - 2, zoomedInk.top() + 2), highlight);
    EXPECT_NE(selected.pixelColor(zoomedInk.left() + 2, zoomedInk.top() + 2), highlight);
}

} // namespace
