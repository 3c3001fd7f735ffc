/*
 * Table tests of the viewer's size arithmetic (ScaleToCell, FitInBoxRect, ResizeCopyExtent),
 * followed by checks of ResizeBitmap, FitBitmapInBox and FitPictureInBox on real images:
 * stretching, centring on a fill, leaving a bitmap untouched when a call fails, and placing a
 * scaled-down decoding where the full picture would go. The expected values follow integer
 * division with truncation, so the case comments give the division steps.
 */
#include "viewer/PictureRoutines.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace ombrix {

namespace {

struct TScaleCase {
    QSize Picture;
    int CellWidth;
    QSize Expected;
};

class ScaleToCellTest : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(ScaleToCellTest, FollowsTheCellArithmetic) {
    const TScaleCase& c = GetParam();
    EXPECT_EQ(ScaleToCell(c.Picture, c.CellWidth), c.Expected);
}

// In every case the cell is 64 high whatever its width. 640 x 480 is narrower than 96:64, so it is
// fitted by height: 640 * 64 / 480 = 85.3, truncated to 85. With a width of 120, 60000 x 40000 is
// also fitted by height, to 96 x 64. A side that truncates to 0 is kept at 1.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleToCellTest,
                         ::testing::Values(
                             // Wider than the cell: the cell's width, the height in proportion (truncated).
                             TScaleCase{{800, 100}, 96, {96, 12}}, TScaleCase{{1000, 333}, 100, {100, 33}},
                             // Taller: the cell's height.
                             TScaleCase{{100, 800}, 96, {8, 64}}, TScaleCase{{640, 480}, 96, {85, 64}},
                             // Exactly the cell's proportions: not wider, so by the height.
                             TScaleCase{{192, 128}, 96, {96, 64}},
                             // Tiny pictures are enlarged.
                             TScaleCase{{2, 1}, 96, {96, 48}}, TScaleCase{{1, 1}, 96, {64, 64}},
                             // Huge ones do not overflow.
                             TScaleCase{{60000, 40000}, 120, {96, 64}}, TScaleCase{{60000, 1}, 200, {200, 1}},
                             TScaleCase{{1, 60000}, 96, {1, 64}},
                             // No area: no size, and no division by zero.
                             TScaleCase{{0, 100}, 96, {}}, TScaleCase{{100, 0}, 96, {}},
                             TScaleCase{{0, 0}, 96, {}}, TScaleCase{{100, 100}, 0, {}}));

struct TFitCase {
    QSize Picture;
    int W, H;
    QRect Expected;
};

class FitInBoxRectTest : public ::testing::TestWithParam<TFitCase> {};

TEST_P(FitInBoxRectTest, FollowsTheBoxArithmetic) {
    const TFitCase& c = GetParam();
    EXPECT_EQ(FitInBoxRect(c.Picture, c.W, c.H), c.Expected);
}

// Percent is a whole-number percentage taken by integer division. The rect is the picture size
// times Percent / 100, centred by halving what is left over; for example 85 - 83 = 2 gives an
// offset of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitInBoxRectTest,
    ::testing::Values(
        // Percent = min(96 * 100 div 800, 12 * 100 div 100) = 12: 96 x 12 at the origin.
        TFitCase{{800, 100}, 96, 12, {0, 0, 96, 12}},
        // Percent = min(85 * 100 div 640, 6400 div 480) = min(13, 13): 83 x 62, centred (1, 1).
        TFitCase{{640, 480}, 85, 64, {1, 1, 83, 62}},
        // Enlarging: Percent = min(9600 div 2, 4800 div 1) = 4800: 96 x 48.
        TFitCase{{2, 1}, 96, 48, {0, 0, 96, 48}},
        // Percent 0 still gives one pixel, centred.
        TFitCase{{10000, 10}, 50, 50, {24, 24, 1, 1}},
        // Same size.
        TFitCase{{30, 20}, 30, 20, {0, 0, 30, 20}},
        // No area.
        TFitCase{{0, 10}, 30, 20, {}}, TFitCase{{10, 0}, 30, 20, {}}, TFitCase{{10, 10}, 0, 20, {}}));

struct TExtentCase {
    int Old, New, Expected;
};

class ResizeCopyExtentTest : public ::testing::TestWithParam<TExtentCase> {};

TEST_P(ResizeCopyExtentTest, WidensOnlyWhenGrowing) {
    const TExtentCase& c = GetParam();
    EXPECT_EQ(ResizeCopyExtent(c.Old, c.New), c.Expected);
}

// In these cases, growing to an exact multiple of the old extent adds one (10 to 20 gives 21, 3 to
// 96 gives 97), other growth keeps the new extent (10 to 15, 7 to 96), and an equal or smaller
// extent keeps the old one.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeCopyExtentTest,
                         ::testing::Values(TExtentCase{10, 5, 10}, TExtentCase{10, 10, 10},
                                           TExtentCase{10, 15, 15}, TExtentCase{10, 20, 21},
                                           TExtentCase{3, 96, 97}, TExtentCase{7, 96, 96}));

// A 2 x 1 image, red on the left and blue on the right, so the effect of stretching can be checked
// column by column.
QImage TwoColumns() {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    return image;
}

TEST(ResizeBitmapTest, StretchesPixelByPixel) {
    QImage bitmap = TwoColumns();
    // Each source column becomes three columns and the single row becomes three rows: 2 x 1 turns
    // into 6 x 3.
    ResizeBitmap(bitmap, 6, 3);
    ASSERT_EQ(bitmap.size(), QSize(6, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bitmap.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
        for (int x = 3; x < 6; ++x)
            EXPECT_EQ(bitmap.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
    }
}

TEST(ResizeBitmapTest, LeavesABitmapOfThatSizeAlone) {
    QImage bitmap = TwoColumns();
    // The cache key changes whenever the image is altered, so an unchanged key shows that
    // ResizeBitmap left the pixels untouched.
    const qint64 key = bitmap.cacheKey();
    ResizeBitmap(bitmap, 2, 1);
    EXPECT_EQ(bitmap.cacheKey(), key);
}

TEST(ResizeBitmapTest, RefusesEmptySizes) {
    QImage bitmap = TwoColumns();
    EXPECT_THROW(ResizeBitmap(bitmap, 0, 5), EInvalidGraphic);
    QImage empty;
    EXPECT_THROW(ResizeBitmap(empty, 5, 5), EInvalidGraphic);
    // The failed calls must leave the bitmap at its original 2 x 1.
    EXPECT_EQ(bitmap.size(), QSize(2, 1));
}

TEST(FitBitmapInBoxTest, CentresThePictureOnTheFill) {
    QImage bitmap(10, 10, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    FitBitmapInBox(bitmap, 30, 20, Qt::white);
    ASSERT_EQ(bitmap.size(), QSize(30, 20));
    // Percent = min(300, 200) = 200: 20 x 20 at (5, 0).
    EXPECT_EQ(bitmap.pixel(4, 10), qRgb(255, 255, 255));
    EXPECT_EQ(bitmap.pixel(5, 10), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(24, 19), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(25, 10), qRgb(255, 255, 255));
}

TEST(FitBitmapInBoxTest, KeepsTheBitmapWhenItFails) {
    QImage bitmap = TwoColumns();
    EXPECT_THROW(FitBitmapInBox(bitmap, 0, 20, Qt::white), EInvalidGraphic);
    EXPECT_EQ(bitmap.size(), QSize(2, 1));
}

TEST(FitPictureInBoxTest, PlacesAScaledDecodingAsTheFullPicture) {
    // A 400 x 200 picture decoded at a quarter: placed as the full one would be.
    QImage decoded(100, 50, QImage::Format_RGB32);
    decoded.fill(Qt::black);
    const QImage box = FitPictureInBox(decoded, QSize(400, 200), 96, 48, Qt::white);
    ASSERT_EQ(box.size(), QSize(96, 48));
    // The placement is computed from the full 400 x 200 size, not from the 100 x 50 decoding, and
    // its corners must be covered by the black picture.
    const QRect placed = FitInBoxRect(QSize(400, 200), 96, 48);
    EXPECT_EQ(box.pixel(placed.topLeft()), qRgb(0, 0, 0));
    EXPECT_EQ(box.pixel(placed.bottomRight()), qRgb(0, 0, 0));
}

} // namespace

} // namespace ombrix
