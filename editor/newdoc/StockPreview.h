#pragma once

#include <functional>

#include <QImage>
#include <QSize>
#include <QString>
#include <QVariant>

namespace brevanto {

// The previews of a label stock draw its sheet at this many pixels per inch.
inline constexpr int StockPreviewPixelsPerInch = 15;
// The unit of the stock metrics: a thousandth of an inch.
inline constexpr int StockUnitsPerInch = 1000;
// The size of the preview of a Letter sheet (8.5 by 11 inches).
inline constexpr int SimilarityPreviewWidth = 127;
inline constexpr int SimilarityPreviewHeight = 165;
// The size of the preview of an A4 sheet (210 by 297 mm).
inline constexpr int A4PreviewWidth = 124;
inline constexpr int A4PreviewHeight = 175;

// A label stock in thousandths of an inch: the first label's place, the pitches
// from one label to the next, the label's size, the counts across and down and
// its shape ("Rect", "SHAPE", "RRect" or "Round").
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

// How far right and down the stock's labels reach, in preview pixels.
QSize StockLabelsExtent(const TStockMetrics& stock);
// The size of the preview of the sheet the stock is made on: Letter or A4,
// whichever its labels fit on; when they fit on both, the paper of the
// measurement system (A4 when metric), and when on neither, that paper too.
QSize StockSheetSize(const TStockMetrics& stock, bool metric);
// The size that holds the preview of either sheet.
QSize LargestSheetSize();

// The stock's sheet (StockSheetSize for the measurement system, MetricMeasure):
// white, each label outlined in black.
QImage StockPreview(const TStockMetrics& stock);
// The similarity preview: the sheet with "A" on each label when all labels are
// the same, else each label's number, row by row from 1.
QImage SimilarityPreview(const TStockMetrics& stock, bool allSame);

} // namespace brevanto
