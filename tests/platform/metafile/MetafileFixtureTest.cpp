/*
 * Checks that the WMF and EMF fixtures exported from one drawing play back like the exporter's PNG
 * of that drawing. Each metafile is rendered at 200 by 200 pixels and sampled at a few points for
 * the expected fill colours. It is then compared pixel by pixel with the PNG on whether each pixel
 * carries ink.
 */
#include "tests/platform/metafile/RenderSupport.h"

#include <gtest/gtest.h>

namespace metafile_fixture_test {

bool Inked(QRgb pixel) {
    // Any channel below 200 counts as ink, so pale edge pixels from smoothing read as paper in
    // both pictures.
    return qRed(pixel) < 200 || qGreen(pixel) < 200 || qBlue(pixel) < 200;
}

bool Near(const QImage& image, int x, int y, TColor color) {
    const QColor c = image.pixelColor(x, y);
    // Each channel may be off by up to 39, which allows for the blending the two renderers do at
    // shape edges.
    return std::abs(c.red() - GetRValue(color)) < 40 && std::abs(c.green() - GetGValue(color)) < 40 &&
           std::abs(c.blue() - GetBValue(color)) < 40;
}

// Metafiles another program exported from one drawing (see fixtures/README)
// draw their shapes where that program's own picture of the drawing has them.
TEST_F(MetafileTest, ExportedMetafilesDrawLikeTheExportersPicture) {
    QImage reference;
    ASSERT_TRUE(reference.loadFromData(Fixture(QStringLiteral("shapes.png"))));
    // Converted so that pixel() on the reference gives values comparable with the rendered RGB32
    // picture.
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), QSize(200, 200));
    for (const QString& name : {QStringLiteral("shapes.wmf"), QStringLiteral("shapes.emf")}) {
        SCOPED_TRACE(name.toStdString());
        const QImage ours = Render(Fixture(name), QRect(0, 0, 200, 200), 200);
        EXPECT_TRUE(Near(ours, 50, 50, clRed));
        EXPECT_TRUE(Near(ours, 140, 60, clBlue));
        EXPECT_TRUE(Near(ours, 60, 130, clGreen));
        EXPECT_TRUE(Near(ours, 60, 182, clYellow));
        EXPECT_TRUE(Near(ours, 10, 10, clWhite));
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                differing += Inked(ours.pixel(x, y)) != Inked(reference.pixel(x, y)) ? 1 : 0;
        // Fewer than 800 of the 40000 pixels, under 2 percent, may disagree on being inked.
        EXPECT_LT(differing, 200 * 200 / 50);
    }
}

} // namespace metafile_fixture_test
