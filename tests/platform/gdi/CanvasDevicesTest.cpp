/*
 * Tests TCanvas on each kind of surface: a QImage with an optional resolution, a borrowed
 * QPainter, a widget's paint event and a QPrinter writing a PDF. It also tests TBitmap, built from
 * BMP bytes or from a QImage and drawn with Draw, StretchDraw or CopyRect. Each canvas lives in an
 * inner block, so it is destroyed before the pixels are read. The GdiTest fixture supplies
 * WhiteImage, PixelAt, CountColor and InkBounds.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QWidget>

namespace {

class CanvasDevices : public GdiTest {};

// A 2 x 2 bitmap as a BMP file written out by hand: 24 bits, rows bottom-up, each
// padded to 4 bytes. Top row red, green; bottom row blue, white.
QByteArray TwoByTwoBmp() {
    // The header fields are appended little-endian, one byte at a time, through the dword and word
    // helpers.
    QByteArray bytes("BM");
    auto dword = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    auto word = [&](uint16_t v) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    };
    // The 16 pixel bytes after the two headers come from two rows of 2 × 3 = 6 bytes, each padded
    // to 8.
    dword(14 + 40 + 16); // file size
    dword(0);
    dword(14 + 40); // offset of the pixels
    dword(40);
    dword(2);
    dword(2);
    word(1);
    word(24);
    dword(0);
    dword(16);
    dword(3780);
    dword(3780);
    dword(0);
    dword(0);
    // Bottom row first, pixels as blue, green, red.
    bytes.append("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);
    // The second row stored is the top row of the picture, because BMP rows run bottom-up.
    bytes.append("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    return bytes;
}

TEST_F(CanvasDevices, BitmapKnowsItsSizeAndPixels) {
    // PixelAt(0, 0) is red only if the bottom-up row order is honoured. Bytes() must return
    // exactly the input bytes. A default TBitmap is empty: width 0 and a null image.
    const TBitmap bitmap(TwoByTwoBmp());
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 2);
    const QImage image = bitmap.ToImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(PixelAt(image, 0, 0), clRed);
    EXPECT_EQ(PixelAt(image, 1, 1), clWhite);
    EXPECT_EQ(bitmap.Bytes(), TwoByTwoBmp());
    EXPECT_EQ(TBitmap().Width(), 0);
    EXPECT_TRUE(TBitmap().ToImage().isNull());
}

TEST_F(CanvasDevices, BitmapFromImageRoundTrips) {
    QImage source(3, 5, QImage::Format_RGB32);
    source.fill(Qt::blue);
    source.setPixelColor(2, 4, Qt::red);
    // FromImage must write BMP bytes that read back with the same size and pixels. A null image
    // throws EInvalidGraphic.
    const TBitmap bitmap = TBitmap::FromImage(source);
    EXPECT_TRUE(TBitmap::IsBmpFile(bitmap.Bytes()));
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 5);
    EXPECT_EQ(PixelAt(bitmap.ToImage(), 2, 4), clRed);
    EXPECT_THROW(TBitmap::FromImage(QImage()), EInvalidGraphic);
}

TEST_F(CanvasDevices, StretchDrawScalesPixelsWithoutSmoothing) {
    const TBitmap bitmap(TwoByTwoBmp());
    QImage image = WhiteImage(40, 40);
    {
        TCanvas canvas(image);
        // The 2 × 2 bitmap stretched to 20 × 20 makes each source pixel a 10 × 10 block. That
        // block is counted as exactly 100 pixels of one colour, so any blended edge pixel would
        // fail the count.
        canvas.StretchDraw(TRect{10, 10, 30, 30}, bitmap);
    }
    EXPECT_EQ(CountColor(image, QRect(10, 10, 10, 10), clRed), 100);
    EXPECT_EQ(CountColor(image, QRect(20, 10, 10, 10), clLime), 100);
    EXPECT_EQ(CountColor(image, QRect(10, 20, 10, 10), clBlue), 100);
    EXPECT_EQ(InkBounds(image), QRect(10, 10, 20, 20));
}

TEST_F(CanvasDevices, StretchDrawFollowsZoomAndMirroring) {
    const TBitmap bitmap(TwoByTwoBmp());
    QImage image = WhiteImage(40, 40);
    {
        TCanvas canvas(image);
        ASSERT_TRUE(canvas.SetMapMode(MM_ANISOTROPIC));
        ASSERT_TRUE(canvas.SetWindowExt(1, 1));
        // Device = 40 - 2 × logical, so logical 0..8 lands on device 40 down to 24. Both axes turn
        // over, which puts the bitmap's top-left red at device 39, 39.
        ASSERT_TRUE(canvas.SetViewportExt(-2, -2));
        canvas.SetViewportOrg(40, 40);
        canvas.StretchDraw(TRect{0, 0, 8, 8}, bitmap); // device 24..40, turned over
    }
    EXPECT_EQ(InkBounds(image), QRect(24, 24, 16, 16));
    EXPECT_EQ(PixelAt(image, 39, 39), clRed);
    EXPECT_EQ(PixelAt(image, 24, 39), clLime);
    EXPECT_EQ(PixelAt(image, 39, 24), clBlue);
}

TEST_F(CanvasDevices, DrawPutsAGraphicAtItsOwnSize) {
    const TBitmap bitmap(TwoByTwoBmp());
    QImage image = WhiteImage(10, 10);
    {
        TCanvas canvas(image);
        // Draw uses the bitmap's own 2 × 2 size with its top-left at 3, 4.
        canvas.Draw(3, 4, bitmap);
    }
    EXPECT_EQ(InkBounds(image), QRect(3, 4, 2, 2));
    EXPECT_EQ(PixelAt(image, 3, 4), clRed);
    EXPECT_EQ(PixelAt(image, 3, 5), clBlue);
}

TEST_F(CanvasDevices, CopyRectCombinesWithTheCopyMode) {
    QImage mask = WhiteImage(10, 10);
    QImage target = WhiteImage(10, 10);
    target.fill(Qt::red);
    {
        TCanvas maskCanvas(mask);
        maskCanvas.Brush().SetColor(clBlack);
        maskCanvas.FillRect({0, 0, 5, 10});
        TCanvas canvas(target);
        // cmSrcAnd ANDs source with target: the black left five columns of the mask turn red to
        // black, and the white right half leaves red as it is.
        canvas.SetCopyMode(cmSrcAnd);
        canvas.CopyRect({0, 0, 10, 10}, maskCanvas, {0, 0, 10, 10});
    }
    EXPECT_EQ(PixelAt(target, 2, 2), clBlack);
    EXPECT_EQ(PixelAt(target, 7, 2), clRed);
}

TEST_F(CanvasDevices, ImageCanvasTakesItsResolution) {
    QImage plain = WhiteImage(10, 10);
    // 5000 dots per metre is about 127 dpi, yet a canvas built without a resolution reports 96.
    plain.setDotsPerMeterX(5000);
    QImage fine = WhiteImage(10, 10);
    TCanvas plainCanvas(plain);
    TCanvas fineCanvas(fine, 300);
    EXPECT_EQ(plainCanvas.PixelsPerInchX(), 96);
    EXPECT_EQ(plainCanvas.PixelsPerInchY(), 96);
    EXPECT_EQ(fineCanvas.PixelsPerInchX(), 300);
    // The resolution given is written into the image: 300 / 0.0254 = 11811 dots per metre.
    EXPECT_EQ(fine.dotsPerMeterY(), 11811);
    EXPECT_FALSE(fineCanvas.IsPrinterCanvas());
    EXPECT_EQ(fineCanvas.DeviceWidth(), 10);
    EXPECT_EQ(fineCanvas.Image(), &fine);
}

TEST_F(CanvasDevices, BorrowedPainterIsLeftAsFoundAndKeepsItsClip) {
    QImage image = WhiteImage(20, 20);
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, 10, 10));
    painter.setPen(QPen(Qt::green, 7));
    {
        // The first fill is limited by the painter's own clip to 10 × 10 = 100 black pixels, with
        // FillRect ignoring the XOR pen mode. The second, further clipped to x ≥ 5, turns 50 of
        // them red, leaving 50 black. The painter's pen, composition mode and clip must come back
        // as they were once the canvas is gone.
        TCanvas canvas(painter);
        canvas.Brush().SetColor(clBlack);
        canvas.Pen().SetMode(pmXor);
        canvas.FillRect({0, 0, 20, 20});
        canvas.IntersectClipRect({5, 0, 20, 20});
        canvas.Brush().SetColor(clRed);
        canvas.FillRect({0, 0, 20, 20});
    }
    EXPECT_EQ(painter.pen().width(), 7);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    EXPECT_EQ(painter.clipRegion(), QRegion(0, 0, 10, 10));
    painter.end();
    EXPECT_EQ(CountColor(image, image.rect(), clBlack), 50);
    EXPECT_EQ(CountColor(image, image.rect(), clRed), 50);
}

TEST_F(CanvasDevices, CanvasNeedsADrawableSurface) {
    // A painter that is not active and an indexed-colour image both throw ECanvasError.
    QPainter idle;
    EXPECT_THROW(TCanvas{idle}, ECanvasError);
    QImage indexed(4, 4, QImage::Format_Indexed8);
    EXPECT_THROW(TCanvas{indexed}, ECanvasError);
}

// A window that paints itself through a canvas, as the programs' windows do.
class PaintedWidget : public QWidget {
public:
    // Set by paintEvent so the test can read the resolution the canvas reported.
    int32_t PixelsPerInch = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        TCanvas canvas(painter);
        PixelsPerInch = canvas.PixelsPerInchX();
        canvas.Brush().SetColor(clNavy);
        canvas.FillRect({0, 0, canvas.DeviceWidth(), canvas.DeviceHeight()});
        canvas.Brush().SetColor(clYellow);
        // With the default black pen the outline is black. The right edge 30 is exclusive, so
        // pixel 30, 15 stays navy.
        canvas.Rectangle(10, 10, 30, 20);
    }
};

TEST_F(CanvasDevices, WidgetPaintsThroughACanvas) {
    PaintedWidget widget;
    widget.resize(40, 30);
    // grab() runs paintEvent without the widget being shown.
    const QImage image = widget.grab().toImage();
    EXPECT_EQ(widget.PixelsPerInch, 96);
    EXPECT_EQ(PixelAt(image, 0, 0), clNavy);
    EXPECT_EQ(PixelAt(image, 10, 10), clBlack);
    EXPECT_EQ(PixelAt(image, 20, 15), clYellow);
    EXPECT_EQ(PixelAt(image, 30, 15), clNavy);
}

TEST_F(CanvasDevices, PrinterCanvasWritesAPdf) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    {
        TCanvas canvas(printer);
        EXPECT_TRUE(canvas.IsPrinterCanvas());
        EXPECT_EQ(canvas.PixelsPerInchX(), printer.resolution());
        EXPECT_EQ(canvas.Font().PixelsPerInch(), printer.resolution());
        // The lower bound of seven inches holds for the default paper at the printer's own
        // resolution.
        EXPECT_GT(canvas.DeviceWidth(), 7 * printer.resolution()); // the printable width
        canvas.Font().SetName(QStringLiteral("Arial"));
        canvas.Font().SetSize(20);
        canvas.TextOut(100, 100, QStringLiteral("Printed"));
        // Three 96-dpi pixels, scaled up to the printer's resolution by MulDiv.
        canvas.Pen().SetWidth(MulDiv(3, canvas.PixelsPerInchX(), 96));
        canvas.Pen().SetStyle(psInsideFrame);
        canvas.Rectangle(100, 400, 2000, 1200);
        canvas.Pen().SetMode(pmXor); // no raster operations on paper: drawn as copy
        canvas.Ellipse(100, 1300, 900, 1900);
        canvas.StretchDraw(TRect{1000, 1300, 1600, 1900}, TBitmap(TwoByTwoBmp()));
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The test checks only that a PDF was written with some content: the "%PDF" header and more
    // than 1000 bytes.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);
}

} // namespace
