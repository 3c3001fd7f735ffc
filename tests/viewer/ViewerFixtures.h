#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QString>

namespace ombrix {

// Files for the viewer's tests.

// A picture width x height: the left half colour left, the right half colour right.
QImage TwoHalves(int width, int height, QColor left, QColor right);
// A transparent picture width x height with an opaque disc of colour in its middle
// (half the picture's smaller side across).
QImage DiscOnNothing(int width, int height, QColor colour);
// Writes image as fileName in format ("PNG", "JPG", "BMP", "ICO", "WEBP").
void WritePicture(const QString& fileName, const QImage& image, const char* format);
// A drawing (SVG) width x height: the left half colour left, the right half
// colour right.
void WriteTwoHalvesSvg(const QString& fileName, int width, int height, const char* left, const char* right);
// A BMP whose header says it is 0 pixels wide and 4 high.
void WriteZeroWidthBmp(const QString& fileName);
// A PNG signature followed by bytes that are no PNG.
void WriteDamagedPng(const QString& fileName);
// A file of size bytes that takes no room on disk (a sparse file).
void WriteSparseFile(const QString& fileName, int64_t size);
void WriteTextFile(const QString& fileName);

} // namespace ombrix
