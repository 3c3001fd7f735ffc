#pragma once

#include "platform/gdi/Colors.h"
#include "platform/rtl/Types.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

// A white picture to draw on, 96 pixels per inch.
QImage WhiteImage(int width, int height);
TColor PixelAt(const QImage& image, int x, int y);
// How many pixels of the area have the colour.
int CountColor(const QImage& image, const QRect& area, TColor color);
// The bounding box of the pixels that are not the background colour (a null
// rectangle when there are none).
QRect InkBounds(const QImage& image, TColor background = clWhite);
// The picture as rows of characters ('.' background, '#' anything else), for
// failure messages.
QString Picture(const QImage& image, TColor background = clWhite);

// Tests that draw text: the font names resolve as in the programs.
class GdiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};
