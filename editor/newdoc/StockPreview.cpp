/*
 * Turns a label stock row into integer metrics in thousandths of an inch and draws sheet previews
 * from them. ReadStockMetrics clamps the counts and lengths it reads. LabelUnits places each label
 * from exact units, and PreviewPixels scales to preview pixels only at the end. DrawSheet outlines
 * every label on a white image that StockSheetSize sizes as Letter or A4, and SimilarityPreview
 * adds a centred mark to each label.
 */
#include "editor/newdoc/StockPreview.h"

#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/GdiConstants.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

namespace {

// Counts beyond any sheet are cut, so a damaged stock row cannot make the
// previews draw for long.
constexpr int MaxLabelsPerLine = 100;
constexpr int SmallLabelHeight = 15;
constexpr int LabelNumberSize = 8;
constexpr int RoundCorner = 3;

// The paper sizes in stock units.
constexpr QSize LetterUnits(8500, 11000);
constexpr QSize A4Units(8268, 11693);

int StockUnits(const QVariant& inches) {
    // Lengths are clamped to ±10000 inches before scaling, so the product stays within int (10000
    // × 1000 = 10,000,000 units). A value that does not convert counts as 0.
    const double value = std::clamp(inches.toDouble(), -10000.0, 10000.0);
    return int(RoundHalfAway(static_cast<long double>(value) * StockUnitsPerInch));
}

// Rounded down, so that a label that ends at the sheet's edge ends on the preview.
int PreviewPixels(int units) {
    // For example, a 2.625-inch edge is 2625 units; 2625 × 15 / 1000 = 39.375, which is drawn at
    // 39 pixels.
    return int(std::floor(double(units) * StockPreviewPixelsPerInch / StockUnitsPerInch));
}

int Count(const QVariant& value) {
    // Negative or unconvertible counts become 0, and a count of 0 draws no labels.
    return std::clamp(value.toInt(), 0, MaxLabelsPerLine);
}

// The label's place in stock units: each edge is reached from the sheet's
// corner in exact units, so that the preview's rounding does not add up.
QRect LabelUnits(const TStockMetrics& stock, int row, int column) {
    const int x = stock.Left + column * stock.HorizontalPitch;
    const int y = stock.Top + row * stock.VerticalPitch;
    return QRect(x, y, stock.LabelWidth, stock.LabelHeight);
}

TRect LabelRect(const TStockMetrics& stock, int row, int column) {
    const QRect r = LabelUnits(stock, row, column);
    return TRect{PreviewPixels(r.x()), PreviewPixels(r.y()), PreviewPixels(r.x() + r.width()),
                 PreviewPixels(r.y() + r.height())};
}

void DrawLabel(TCanvas& canvas, const TStockMetrics& stock, const TRect& r) {
    if (stock.Shape == QLatin1String("Rect") || stock.Shape == QLatin1String("SHAPE"))
        canvas.Rectangle(r);
    else if (stock.Shape == QLatin1String("RRect"))
        canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, RoundCorner, RoundCorner);
    else if (stock.Shape == QLatin1String("Round"))
        canvas.Ellipse(r);
}

// How far right and down the stock's labels reach, in stock units.
QSize LabelsExtentUnits(const TStockMetrics& stock) {
    // With no labels across or down there is no extent, and this also keeps Down - 1 from naming
    // row -1.
    if (stock.Across <= 0 || stock.Down <= 0)
        return QSize(0, 0);
    const QRect first = LabelUnits(stock, 0, 0);
    const QRect last = LabelUnits(stock, stock.Down - 1, stock.Across - 1);
    // Both the first and the last label are compared, because a negative pitch puts the last label
    // before the first.
    return QSize(std::max(first.x() + first.width(), last.x() + last.width()),
                 std::max(first.y() + first.height(), last.y() + last.height()));
}

bool Holds(QSize sheet, QSize extent) {
    return extent.width() <= sheet.width() && extent.height() <= sheet.height();
}

// The sheet with its labels; mark, when given, writes into each label.
QImage DrawSheet(const TStockMetrics& stock,
                 const std::function<void(TCanvas&, const TRect&, int number)>& mark) {
    QImage image(StockSheetSize(stock, MetricMeasure), QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(image);
    canvas.Pen().SetColor(clBlack);
    int number = 0;
    for (int row = 0; row < stock.Down; ++row) {
        for (int column = 0; column < stock.Across; ++column) {
            const TRect r = LabelRect(stock, row, column);
            // The brush is cleared before each label, so the outlines leave the white sheet
            // showing even after a mark has drawn into the previous label.
            canvas.Brush().SetStyle(bsClear);
            DrawLabel(canvas, stock, r);
            if (mark)
                mark(canvas, r, ++number);
        }
    }
    return image;
}

} // namespace

TStockMetrics ReadStockMetrics(const std::function<QVariant(const char* column)>& column) {
    TStockMetrics stock;
    stock.Shape = column("LabelShape").toString().trimmed();
    stock.Across = Count(column("NumAcross"));
    stock.Down = Count(column("NumDown"));
    stock.LabelHeight = StockUnits(column("LabelHeight"));
    stock.LabelWidth = StockUnits(column("LabelWidth"));
    stock.Left = StockUnits(column("SpacingLeft"));
    stock.Top = StockUnits(column("SpacingTop"));
    stock.VerticalPitch = StockUnits(column("SpacingHeight"));
    stock.HorizontalPitch = StockUnits(column("SpacingWidth"));
    return stock;
}

QSize StockLabelsExtent(const TStockMetrics& stock) {
    const QSize units = LabelsExtentUnits(stock);
    return QSize(PreviewPixels(units.width()), PreviewPixels(units.height()));
}

QSize StockSheetSize(const TStockMetrics& stock, bool metric) {
    const QSize extent = LabelsExtentUnits(stock);
    const bool onOther =
        !Holds(metric ? A4Units : LetterUnits, extent) && Holds(metric ? LetterUnits : A4Units, extent);
    return metric != onOther ? QSize(A4PreviewWidth, A4PreviewHeight)
                             : QSize(SimilarityPreviewWidth, SimilarityPreviewHeight);
}

QSize LargestSheetSize() {
    // Each dimension takes the larger of the two: the Letter width of 127 and the A4 height of
    // 175.
    return QSize(SimilarityPreviewWidth, SimilarityPreviewHeight)
        .expandedTo(QSize(A4PreviewWidth, A4PreviewHeight));
}

QImage StockPreview(const TStockMetrics& stock) {
    return DrawSheet(stock, nullptr);
}

QImage SimilarityPreview(const TStockMetrics& stock, bool allSame) {
    const int height = PreviewPixels(stock.LabelHeight);
    // Labels under 15 pixels tall get a font half their height, at least 1. A 1-inch label is 15
    // pixels tall and gets size 8; a 0.5-inch label is 7 pixels tall and gets size 3.
    const int size = height < SmallLabelHeight ? std::max(1, height / 2) : LabelNumberSize;
    return DrawSheet(stock, [&](TCanvas& canvas, const TRect& r, int number) {
        canvas.Font().SetSize(size);
        canvas.Font().SetColor(clRed);
        canvas.SetBkMode(TRANSPARENT);
        TRect box = r;
        canvas.DrawText(allSame ? QStringLiteral("A") : QString::number(number), box,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
}

} // namespace brevanto
