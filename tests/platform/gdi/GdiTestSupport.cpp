/*
 * Helpers for tests that draw: a white RGB32 canvas, pixel reads turned into TColor, colour counts
 * and ink bounds for checking what was drawn, and a text picture for failure messages. GdiTest
 * installs the font substitutes once, before the first test of any suite derived from it.
 */
#include "tests/platform/gdi/GdiTestSupport.h"

#include "platform/gdi/FontSubstitutes.h"

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 3780 dots per metre is 96 per inch rounded: 96 / 0.0254 ≈ 3779.5.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

TColor PixelAt(const QImage& image, int x, int y) {
    return QColorToColor(image.pixelColor(x, y));
}

int CountColor(const QImage& image, const QRect& area, TColor color) {
    int count = 0;
    // The right and bottom edges count, as QRect's right() and bottom() are inclusive; points of
    // the area outside the image are skipped, not read.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && PixelAt(image, x, y) == color)
                ++count;
    return count;
}

QRect InkBounds(const QImage& image, TColor background) {
    QRect bounds;
    // Uniting 1 x 1 rectangles grows the box, and uniting with a null QRect gives the other one,
    // so the result stays null only when every pixel is background.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QString Picture(const QImage& image, TColor background) {
    QString rows = QStringLiteral("\n");
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            rows += PixelAt(image, x, y) == background ? u'.' : u'#';
        rows += u'\n';
    }
    return rows;
}

void GdiTest::SetUpTestSuite() {
    InstallFontSubstitutes();
}
