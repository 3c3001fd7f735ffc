#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "carddoc/controls/FocusTextControl.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/MulDiv.h"
#include "tests/carddoc/objects/RichTextObjectTestSupport.h"
#include "tests/platform/richtext/TextControlTestSupport.h"

#include <QPrinter>

namespace {

class RichTextDrawTest : public CardModelTest {
protected:
    void SetUp() override {
        CardModelTest::SetUp();
        Card = std::make_unique<TCard>(TCardLayout::CertificateLandscape, 0);
        auto frame = std::make_unique<TRichTextObject>(false, false, false);
        frame->SetBounds(TRect{25, 25, 225, 325});
        Frame = frame.get();
        Card->GetPage(0)->GetPanel(0)->AddObject(std::move(frame));
        Frame->GetTextControl()->SetText(LongText());
    }

    // The frame drawn on the screen at the zoom percent.
    QImage DrawnAt(int zoom) {
        Frame->SetZoom(zoom);
        QImage image(MulDiv(300, zoom, 100), MulDiv(400, zoom, 100), QImage::Format_RGB32);
        image.fill(Qt::white);
        TCanvas canvas(image);
        canvas.SetMapMode(MM_ANISOTROPIC);
        canvas.SetWindowExt(100, 100);
        canvas.SetViewportExt(zoom, zoom);
        Frame->DrawTo(canvas, 0, 0, TRenderMode::Screen);
        return image;
    }

    std::unique_ptr<TCard> Card;
    TRichTextObject* Frame = nullptr;
};

TEST_F(RichTextDrawTest, TheLinesBreakAlikeAtEveryZoom) {
    const QStringList lines = Frame->GetTextControl()->PageLines();
    ASSERT_GT(lines.size(), 5);
    const std::vector<TInkLine> atFull = InkLines(DrawnAt(100));
    ASSERT_EQ(atFull.size(), size_t(lines.size()));
    for (int zoom : {50, 400}) {
        SCOPED_TRACE(zoom);
        EXPECT_EQ(Frame->GetTextControl()->PageLines(), lines);
        const std::vector<TInkLine> bands = InkLines(DrawnAt(zoom));
        ASSERT_EQ(bands.size(), atFull.size());
        for (size_t i = 0; i < bands.size(); ++i) {
            // Each line ends where it ends at 100 %, scaled (within rounding).
            EXPECT_NEAR(bands[i].Right * 100.0 / zoom, atFull[i].Right, 3.0) << i;
            EXPECT_NEAR(bands[i].Top * 100.0 / zoom, atFull[i].Top, 3.0) << i;
        }
    }
}

// The top-left pixel of the ink drawn (darker than light grey).
QPoint FirstInk(const QImage& image) {
    QPoint first(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                first.setX(std::min(first.x(), x));
                first.setY(std::min(first.y(), y));
            }
    return first;
}

TEST_F(RichTextDrawTest, TheFirstGlyphLandsOneScreenPixelInsideTheFrameAtEveryZoom) {
    Frame->GetTextControl()->SetText(QStringLiteral("Hello"));
    const TRect r = Frame->GetScreenRect();
    // The inset point as the canvas places it at a zoom.
    const auto inset = [&r](double scale) {
        return QPointF(std::lround((r.Left + 1) * scale), std::lround((r.Top + 1) * scale));
    };
    // The glyph's own margin from the inset point to its ink, in screen pixels
    // at 100 %, measured where it is finest: at 400 %.
    const QPointF margin = (QPointF(FirstInk(DrawnAt(400))) - inset(4.0)) / 4.0;
    ASSERT_GE(margin.x(), 0);
    ASSERT_GE(margin.y(), 0);
    for (int zoom : {25, 33, 50, 75, 100, 150, 200, 400}) {
        SCOPED_TRACE(zoom);
        const double scale = zoom / 100.0;
        const QPointF expected = inset(scale) + margin * scale;
        const QPoint ink = FirstInk(DrawnAt(zoom));
        // Within a device pixel of rounding; down, the glyphs of a small size
        // stand up to half a pixel lower again (font metrics in whole pixels).
        EXPECT_NEAR(ink.x(), expected.x(), 1.0);
        EXPECT_NEAR(ink.y(), expected.y(), 1.5);
    }
}

TEST_F(RichTextDrawTest, PrintingDrawsTheSameLinesAtPrinterResolution) {
    const QString pdf = Dir.File(QStringLiteral("frame.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(300);
        TCanvas canvas(printer);
        Frame->DrawTo(canvas, 0, 0, TRenderMode::Print);
        // The page stands at the frame's place on the printer.
        const TRichTextPainter::TPlacement placement =
            TRichTextPainter::Place(canvas, Frame->PaintedFrame(canvas), 0, 0, TRenderMode::Print);
        EXPECT_NEAR(placement.Origin.x(), Frame->GetDeviceRect(canvas).Left, 1.0);
        EXPECT_NEAR(placement.Origin.y(), Frame->GetDeviceRect(canvas).Top, 1.0);
    }
    EXPECT_EQ(PdfTextLines(pdf), SimplifiedLines(Frame->GetTextControl()->PageLines()));
}

TEST_F(RichTextDrawTest, ATransparentFrameLeavesWhatIsUnderItAndAnOpaqueOneCoversIt) {
    for (bool transparent : {false, true}) {
        Frame->SetTransparent(transparent);
        Frame->GetTextControl()->SetText(QString());
        QImage image(300, 400, QImage::Format_RGB32);
        image.fill(Qt::gray);
        {
            TCanvas canvas(image);
            Frame->DrawTo(canvas, 0, 0, TRenderMode::Screen);
        }
        const QPoint inside = QPoint(Frame->GetScreenRect().Left + 50, Frame->GetScreenRect().Top + 50);
        EXPECT_EQ(image.pixelColor(inside), transparent ? QColor(Qt::gray) : QColor(Qt::white)) << transparent;
    }
}

} // namespace
