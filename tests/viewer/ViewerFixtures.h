#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QString>

namespace ombrix {

// Files for the viewer's tests.

// A picture width x height: the left half colour left, the right half colour right.
QImage TwoHalves(int width, int height, QColor left, QColor right);
// Writes image as fileName in format ("PNG", "JPG", "BMP", "ICO").
void WritePicture(const QString& fileName, const QImage& image, const char* format);
// A BMP whose header says it is 0 pixels wide and 4 high.
void WriteZeroWidthBmp(const QString& fileName);
// A PNG signature followed by bytes that are no PNG.
void WriteDamagedPng(const QString& fileName);
// A file of size bytes that takes no room on disk (a sparse file).
void WriteSparseFile(const QString& fileName, int64_t size);
void WriteTextFile(const QString& fileName);

} // namespace ombrix
