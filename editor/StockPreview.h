#pragma once

#include <functional>

#include <QImage>
#include <QString>
#include <QVariant>

namespace brevanto {

// The previews of a label stock draw its sheet at this many pixels per inch.
inline constexpr int StockPreviewPixelsPerInch = 15;
// The size of the sheet previews.
inline constexpr int SimilarityPreviewWidth = 127;
inline constexpr int SimilarityPreviewHeight = 165;

// A label stock in preview pixels: the first label's place, the pitches from one
// label to the next, the label's size, the counts across and down and its shape
// ("Rect", "SHAPE", "RRect" or "Round").
struct TStockMetrics {
    QString Shape;
    int Across = 0;
    int Down = 0;
    int Left = 0;
    int Top = 0;
    int HorizontalPitch = 0;
    int VerticalPitch = 0;
    int LabelWidth = 0;
    int LabelHeight = 0;

    int LabelsPerPage() const { return Across * Down; }
};

// The metrics of the stock row whose columns column answers.
TStockMetrics ReadStockMetrics(const std::function<QVariant(const char* column)>& column);

// Draws the stock's sheet onto image: white, each label outlined in black.
void DrawStockPreview(QImage& image, const TStockMetrics& stock);
// The similarity preview: the sheet with "A" on each label when all labels are
// the same, else each label's number, row by row from 1.
QImage SimilarityPreview(const TStockMetrics& stock, bool allSame);

} // namespace brevanto
