#pragma once

#include "platform/barcode/ZintBarcode.h"

#include <cstdint>
#include <vector>

#include <QImage>
#include <QString>

// A component set up with a symbology, data, bar width and text setting; raises
// as the component does.
TZintBarcode MakeBarcode(TBarCodeType type, const QString& data, double barWidth, bool showText);

// The component's patterns computed for a resolution and drawn on a white picture
// of that resolution with margin pixels of white around them.
QImage RenderBarcode(TZintBarcode& barcode, int32_t pixelsPerInch, int32_t margin);

// Decodes the picture with zbarimg (saved as PNG in a temporary folder); the
// decoded texts, one a line, or an empty string when it finds nothing.
QString ScanWithZbar(const QImage& image);

// A vertical bar found in a picture: its columns and rows of ink.
struct TFoundBar {
    int Left = 0;
    int Right = 0; // exclusive
    int Top = 0;
    int Bottom = 0; // exclusive
};
// The bars whose ink crosses the picture's row y, left to right.
std::vector<TFoundBar> FindBars(const QImage& image, int y);
