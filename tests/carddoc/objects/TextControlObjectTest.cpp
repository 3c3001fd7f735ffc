#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/carddoc/objects/ControlTestSupport.h"

#include <algorithm>

#include <QPainter>
#include <QPrinter>

namespace {

const QRgb Background = qRgb(0, 0, 128);
const QRgb F7 = qRgb(247, 247, 247);

// How a canvas maps the page: mirrored on the axes set, scaled by zoom percent.
struct TMirror {
    bool X;
    bool Y;
    int Zoom = 100;
};

QImage BackgroundImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

// The canvas's mapping: zoom on both axes, mirrored about the image's far edges.
void SetMapping(TCanvas& canvas, QSize size, const TMirror& m) {
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetWindowExt(100, 100);
    canvas.SetViewportExt(m.X ? -m.Zoom : m.Zoom, m.Y ? -m.Zoom : m.Zoom);
    canvas.SetViewportOrg(m.X ? size.width() : 0, m.Y ? size.height() : 0);
}

// The object drawn mirrored onto the background.
QImage DrawnMirrored(TTestTextControlObject& obj, QSize size, const TMirror& m, TPoint offset) {
    QImage image = BackgroundImage(size);
    {
        TCanvas canvas(image);
        SetMapping(canvas, size, m);
        obj.DrawMirrored(canvas, offset.X, offset.Y, TRenderMode::Screen);
    }
    return image;
}

// What mirrored drawing is to give: the object drawn forward at the same scale on
// a transparent picture, that picture mirrored as a whole over the background.
QImage Expected(TTestTextControlObject& obj, QSize size, const TMirror& m, TPoint offset) {
    QImage forward(size, QImage::Format_ARGB32_Premultiplied);
    forward.fill(Qt::transparent);
    {
        TCanvas canvas(forward);
        SetMapping(canvas, size, TMirror{false, false, m.Zoom});
        obj.Draw(canvas, offset.X, offset.Y, TRenderMode::Screen);
    }
    QImage image = BackgroundImage(size);
    QPainter painter(&image);
    painter.drawImage(0, 0, forward.mirrored(m.X, m.Y));
    return image;
}

// The bounds of the dark pixels (the text) of an image; empty when none.
QRect Ink(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

class TextControlObjectTest : public CardModelTest {};

TEST_F(TextControlObjectTest, AMirroredPageShowsTheObjectMirroredWithEveryPixelItDrawsAndNoOther) {
    // 192 x 144 pixels at (58, 48).
    TTestTextControlObject obj(TRect{50, 40, 250, 190});
    obj.Text = QStringLiteral("Ab");
    const QSize size(300, 250);
    const TPoint offset{10, 10};
    for (const TMirror& m : {TMirror{true, false}, TMirror{false, true}, TMirror{true, true},
                             TMirror{true, false, 50}, TMirror{true, true, 150}}) {
        const QImage drawn = DrawnMirrored(obj, size, m, offset);
        EXPECT_EQ(drawn, Expected(obj, size, m, offset)) << m.X << m.Y << m.Zoom;
    }
    // Mirrored left to right: the red corner at the right, the pale third beside
    // it (kept, though it is the colour a picture's background once was), the
    // background through the middle third.
    const QImage drawn = DrawnMirrored(obj, size, TMirror{true, false}, offset);
    EXPECT_EQ(drawn.pixel(299 - 60, 50), qRgb(255, 0, 0));
    EXPECT_EQ(drawn.pixel(299 - 100, 150), F7);
    EXPECT_EQ(drawn.pixel(299 - 154, 150), Background);
    EXPECT_EQ(drawn.pixel(299 - 240, 170), qRgb(0, 255, 0));
    EXPECT_EQ(drawn.pixel(299 - 57, 150), Background);
    EXPECT_FALSE(obj.ControlMade);
    EXPECT_EQ(obj.Control(), nullptr);
}

TEST_F(TextControlObjectTest, DrawToMirrorsOnlyWhereTheMappingMirrors) {
    TTestTextControlObject obj(TRect{50, 40, 250, 190});
    const QSize size(300, 250);
    for (const TMirror& m : {TMirror{false, false}, TMirror{true, false}}) {
        QImage image = BackgroundImage(size);
        {
            TCanvas canvas(image);
            SetMapping(canvas, size, m);
            obj.DrawTo(canvas, 0, 0, TRenderMode::Screen);
        }
        EXPECT_EQ(image, Expected(obj, size, m, TPoint{0, 0})) << m.X;
    }
}

TEST_F(TextControlObjectTest, PrintersAndLargeObjectsAreMirroredWithoutAPicture) {
    QImage small(10, 10, QImage::Format_RGB32);
    TCanvas screen(small);
    const int64_t most = TTextControlObject::MaxMirrorPicturePixels;
    EXPECT_TRUE(TTextControlObject::MirrorsThroughPicture(screen, QSize(2048, int(most / 2048))));
    EXPECT_FALSE(TTextControlObject::MirrorsThroughPicture(screen, QSize(2048, int(most / 2048) + 1)));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Dir.File(QStringLiteral("mirror.pdf")));
    TCanvas paper(printer);
    EXPECT_FALSE(TTextControlObject::MirrorsThroughPicture(paper, QSize(10, 10)));
}

TEST_F(TextControlObjectTest, ALargeObjectIsMirroredThroughThePainter) {
    // 2112 x 2112 pixels: more than a mirror picture may hold.
    TTestTextControlObject obj(TRect{0, 0, 2200, 2200});
    const QSize size(2200, 2200);
    QImage one(1, 1, QImage::Format_RGB32);
    ASSERT_FALSE(TTextControlObject::MirrorsThroughPicture(TCanvas(one), QSize(2112, 2112)));
    for (const TMirror& m : {TMirror{true, false}, TMirror{true, true}}) {
        const QImage drawn = DrawnMirrored(obj, size, m, TPoint{40, 30});
        EXPECT_EQ(drawn, Expected(obj, size, m, TPoint{40, 30})) << m.X << m.Y;
    }
    // Text, drawn forward through a mirroring painter, lands where the picture's
    // would.
    obj.Text = QStringLiteral("Ab");
    const TMirror m{true, false};
    const QRect drawnInk = Ink(DrawnMirrored(obj, size, m, TPoint{40, 30}));
    const QRect expectedInk = Ink(Expected(obj, size, m, TPoint{40, 30}));
    ASSERT_FALSE(expectedInk.isEmpty());
    EXPECT_LE(std::abs(drawnInk.left() - expectedInk.left()), 3);
    EXPECT_LE(std::abs(drawnInk.right() - expectedInk.right()), 3);
    EXPECT_LE(std::abs(drawnInk.top() - expectedInk.top()), 3);
    EXPECT_LE(std::abs(drawnInk.bottom() - expectedInk.bottom()), 3);
}

} // namespace
