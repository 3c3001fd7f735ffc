/*
 * Turns a label stock row into preview-pixel metrics and draws its sheet. ReadStockMetrics
 * converts the row's inch and count columns. DrawSheet outlines each label, starting at the first
 * label's place and stepping by the pitches, and can write into each label through a mark
 * callback.
 */
#include "editor/StockPreview.h"

#include "foundation/utilities/NumberRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/GdiConstants.h"

#include <algorithm>

namespace brevanto {

namespace {

// Counts beyond any sheet are cut, so a damaged stock row cannot make the
// previews draw for long.
constexpr int MaxLabelsPerLine = 100;
constexpr int SmallLabelHeight = 15;
constexpr int LabelNumberSize = 8;
constexpr int RoundCorner = 3;

int PreviewPixels(const QVariant& inches) {
    // Inches are clamped to ±10000 before scaling so that the product stays in int range, then
    // rounded half away from zero: 2.625 in gives 39.375, so 39, and 0.5 in gives 7.5, so 8.
    const double value = std::clamp(inches.toDouble(), -10000.0, 10000.0);
    return int(RoundHalfAway(static_cast<long double>(value) * StockPreviewPixelsPerInch));
}

int Count(const QVariant& value) {
    // A value that is not a number reads as 0, so no labels are drawn.
    return std::clamp(value.toInt(), 0, MaxLabelsPerLine);
}

TRect LabelRect(const TStockMetrics& stock, int row, int column) {
    // Left 3 with a HorizontalPitch of 41 puts column 2 at x 85.
    const int x = stock.Left + column * stock.HorizontalPitch;
    const int y = stock.Top + row * stock.VerticalPitch;
    return TRect{x, y, x + stock.LabelWidth, y + stock.LabelHeight};
}

void DrawLabel(TCanvas& canvas, const TStockMetrics& stock, const TRect& r) {
    // A shape other than these four draws no outline, though the mark is still written into its
    // rectangle.
    if (stock.Shape == QLatin1String("Rect") || stock.Shape == QLatin1String("SHAPE"))
        canvas.Rectangle(r);
    else if (stock.Shape == QLatin1String("RRect"))
        canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, RoundCorner, RoundCorner);
    else if (stock.Shape == QLatin1String("Round"))
        canvas.Ellipse(r);
}

// The sheet with its labels; mark, when given, writes into each label.
void DrawSheet(QImage& image, const TStockMetrics& stock,
               const std::function<void(TCanvas&, const TRect&, int number)>& mark) {
    image.fill(Qt::white);
    TCanvas canvas(image);
    canvas.Pen().SetColor(clBlack);
    int number = 0;
    for (int row = 0; row < stock.Down; ++row) {
        for (int column = 0; column < stock.Across; ++column) {
            const TRect r = LabelRect(stock, row, column);
            // A clear brush leaves each label hollow, so only the black pen outline shows.
            canvas.Brush().SetStyle(bsClear);
            DrawLabel(canvas, stock, r);
            if (mark)
                mark(canvas, r, ++number);
        }
    }
}

} // namespace

TStockMetrics ReadStockMetrics(const std::function<QVariant(const char* column)>& column) {
    TStockMetrics stock;
    stock.Shape = column("LabelShape").toString().trimmed();
    stock.Across = Count(column("NumAcross"));
    stock.Down = Count(column("NumDown"));
    stock.LabelHeight = PreviewPixels(column("LabelHeight"));
    stock.LabelWidth = PreviewPixels(column("LabelWidth"));
    stock.Left = PreviewPixels(column("SpacingLeft"));
    stock.Top = PreviewPixels(column("SpacingTop"));
    stock.VerticalPitch = PreviewPixels(column("SpacingHeight"));
    stock.HorizontalPitch = PreviewPixels(column("SpacingWidth"));
    return stock;
}

void DrawStockPreview(QImage& image, const TStockMetrics& stock) {
    DrawSheet(image, stock, nullptr);
}

QImage SimilarityPreview(const TStockMetrics& stock, bool allSame) {
    QImage image(SimilarityPreviewWidth, SimilarityPreviewHeight, QImage::Format_RGB32);
    // Labels under 15 pixels high get text half their height, at least 1: height 10 gives 5 and
    // height 1 gives 1. Taller labels get size 8.
    const int size =
        stock.LabelHeight < SmallLabelHeight ? std::max(1, stock.LabelHeight / 2) : LabelNumberSize;
    DrawSheet(image, stock, [&](TCanvas& canvas, const TRect& r, int number) {
        canvas.Font().SetSize(size);
        canvas.Font().SetColor(clRed);
        canvas.SetBkMode(TRANSPARENT);
        TRect box = r;
        canvas.DrawText(allSame ? QStringLiteral("A") : QString::number(number), box,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
    return image;
}

} // namespace brevanto
