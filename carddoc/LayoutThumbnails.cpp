#include "carddoc/LayoutThumbnails.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <array>
#include <functional>

#include <QImage>

namespace {
// The pictures; several layouts may share one.
enum TLayoutPicture {
    lpVert,
    lpHorz,
    lpTVert,
    lpTHorz,
    lpQVert,
    lpQHorz,
    lpCHorz,
    lpCVert,
    lpPoster,
    lpBus,
    lpBusS,
    lpBusS8,
    lpLab,
    lpBan,
    lpEnv,
    LayoutPictureCount
};

// The picture of each layout, by layout value.
constexpr std::array<TLayoutPicture, CardLayoutCount> LayoutPictureOf{{
    lpVert,
    lpHorz,
    lpTVert,
    lpTHorz,
    lpQVert,
    lpQHorz,
    lpCHorz,
    lpCVert,
    lpPoster,
    lpBus,
    lpBusS,
    lpBusS8,
    lpLab,
    lpBan,
    lpEnv,
    lpVert,
    lpHorz,
}};

const TLayoutPicture* FindLayoutPicture(TCardLayout layout) {
    const auto index = static_cast<size_t>(layout);
    return index < LayoutPictureOf.size() ? &LayoutPictureOf[index] : nullptr;
}

// The palette: paper on a window background, dark outlines, one accent colour for
// what the user is to notice (the front cover, the printed items).
constexpr TColor ThumbBackground = clWhite;
constexpr TColor ThumbPaper = clWhite;
constexpr TColor ThumbShadow = RGB(176, 176, 176);
constexpr TColor ThumbOutline = RGB(64, 64, 64);
constexpr TColor ThumbFold = RGB(96, 96, 96);
constexpr TColor ThumbAccent = RGB(150, 190, 235);
constexpr TColor ThumbAccentDark = RGB(40, 90, 160);
constexpr TColor ThumbLabel = RGB(105, 150, 210);
constexpr TColor ThumbGold = RGB(205, 160, 40);
constexpr TColor ThumbText = RGB(150, 150, 150);

// Paper has the proportions of a Letter sheet (11 by 8.5); the shadow takes
// ThumbShadowOffset more pixels right and below.
constexpr int ThumbSheetLong = 42;
constexpr int ThumbSheetShort = 32;
constexpr int ThumbShadowOffset = 2;

TRect ThumbCentredRect(int width, int height) {
    const int left = (LayoutThumbnailSize - width - ThumbShadowOffset) / 2;
    const int top = (LayoutThumbnailSize - height - ThumbShadowOffset) / 2;
    return {left, top, left + width, top + height};
}

TRect ThumbSheetRect(bool portrait) {
    return portrait ? ThumbCentredRect(ThumbSheetShort, ThumbSheetLong)
                    : ThumbCentredRect(ThumbSheetLong, ThumbSheetShort);
}

void ThumbFill(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(rect);
}

// A one-pixel outline just inside rect.
void ThumbOutlineRect(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(0);
    canvas.Pen().SetColor(color);
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(rect);
}

void ThumbLine(TCanvas& canvas, TPoint from, TPoint to, TColor color) {
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(0);
    canvas.Pen().SetColor(color);
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
}

// A sheet of paper with its shadow, filled and outlined.
void DrawThumbSheet(TCanvas& canvas, const TRect& sheet) {
    ThumbFill(canvas,
              {sheet.Left + ThumbShadowOffset, sheet.Top + ThumbShadowOffset, sheet.Right + ThumbShadowOffset,
               sheet.Bottom + ThumbShadowOffset},
              ThumbShadow);
    ThumbFill(canvas, sheet, ThumbPaper);
    ThumbOutlineRect(canvas, sheet, ThumbOutline);
}

// Fold lines are dashed by hand rather than with a dashed pen, so that every
// picture gets the same even pattern of 2 pixels drawn and 2 left out, starting
// with a gap at the sheet's edge.
constexpr int ThumbDashOn = 2;
constexpr int ThumbDashPeriod = 4;

void DrawThumbVerticalFold(TCanvas& canvas, int x, int top, int bottom) {
    for (int y = top + 1; y < bottom; y += ThumbDashPeriod)
        ThumbFill(canvas, {x, y, x + 1, std::min(y + ThumbDashOn, bottom)}, ThumbFold);
}

void DrawThumbHorizontalFold(TCanvas& canvas, int y, int left, int right) {
    for (int x = left + 1; x < right; x += ThumbDashPeriod)
        ThumbFill(canvas, {x, y, std::min(x + ThumbDashOn, right), y + 1}, ThumbFold);
}

// The boundary between cell index and index + 1 of count cells over from..to.
int ThumbCellEdge(int from, int to, int count, int index) {
    return from + (to - from) * index / count;
}

// A folded sheet: columns by rows panels with dashed folds between them, the front
// cover's cell shaded.
void DrawThumbFoldedSheet(TCanvas& canvas, bool portrait, int columns, int rows, TPoint coverCell) {
    const TRect sheet = ThumbSheetRect(portrait);
    DrawThumbSheet(canvas, sheet);
    // The panels lie inside the outline.
    const TRect inner = InflateRect(sheet, -1);
    ThumbFill(canvas,
              {ThumbCellEdge(inner.Left, inner.Right, columns, coverCell.X),
               ThumbCellEdge(inner.Top, inner.Bottom, rows, coverCell.Y),
               ThumbCellEdge(inner.Left, inner.Right, columns, coverCell.X + 1),
               ThumbCellEdge(inner.Top, inner.Bottom, rows, coverCell.Y + 1)},
              ThumbAccent);
    for (int column = 1; column < columns; ++column)
        DrawThumbVerticalFold(canvas, ThumbCellEdge(inner.Left, inner.Right, columns, column), sheet.Top,
                              sheet.Bottom - 1);
    for (int row = 1; row < rows; ++row)
        DrawThumbHorizontalFold(canvas, ThumbCellEdge(inner.Top, inner.Bottom, rows, row), sheet.Left,
                                sheet.Right - 1);
}

// Short grey lines standing for text, centred in rect, one every spacing pixels.
void DrawThumbTextLines(TCanvas& canvas, const TRect& rect, int spacing) {
    for (int y = rect.Top; y < rect.Bottom; y += spacing)
        ThumbFill(canvas, {rect.Left, y, rect.Right, y + 1}, ThumbText);
}

// A sheet with a double frame, a title, lines of text and a seal.
void DrawThumbCertificate(TCanvas& canvas, bool portrait) {
    const TRect sheet = ThumbSheetRect(portrait);
    DrawThumbSheet(canvas, sheet);
    const TRect frame = InflateRect(sheet, -3);
    ThumbOutlineRect(canvas, frame, ThumbAccentDark);
    ThumbOutlineRect(canvas, InflateRect(frame, -1), ThumbAccentDark);
    ThumbOutlineRect(canvas, InflateRect(frame, -3), ThumbAccent);
    const int centre = (sheet.Left + sheet.Right) / 2;
    const int halfTitle = sheet.Width() / 4;
    const int titleTop = frame.Top + 6;
    ThumbFill(canvas, {centre - halfTitle, titleTop, centre + halfTitle, titleTop + 2}, ThumbAccentDark);
    const int halfText = sheet.Width() / 3;
    DrawThumbTextLines(canvas, {centre - halfText, titleTop + 6, centre + halfText, frame.Bottom - 10}, 3);
    const int sealRight = frame.Right - 5;
    const int sealBottom = frame.Bottom - 4;
    canvas.Pen().SetColor(ThumbGold);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(ThumbGold);
    canvas.Ellipse(sealRight - 7, sealBottom - 7, sealRight, sealBottom);
}

// Four portrait sheets, apart, that together carry one picture.
void DrawThumbPoster(TCanvas& canvas) {
    constexpr int gap = 2;
    const TRect whole = ThumbSheetRect(true);
    const int sheetWidth = (whole.Width() - gap) / 2;
    const int sheetHeight = (whole.Height() - gap) / 2;
    std::array<TRect, 4> sheets;
    for (int i = 0; i < 4; ++i) {
        const int left = whole.Left + (i % 2) * (sheetWidth + gap);
        const int top = whole.Top + (i / 2) * (sheetHeight + gap);
        sheets[i] = {left, top, left + sheetWidth, top + sheetHeight};
        DrawThumbSheet(canvas, sheets[i]);
    }
    canvas.Pen().SetColor(ThumbAccentDark);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(ThumbAccent);
    canvas.Ellipse(InflateRect(whole, -4));
    // The gaps cut the picture into the four sheets' parts.
    const int middleX = whole.Left + sheetWidth;
    const int middleY = whole.Top + sheetHeight;
    ThumbFill(canvas, {middleX, whole.Top, middleX + gap, whole.Bottom}, ThumbBackground);
    ThumbFill(canvas, {whole.Left, middleY, whole.Right, middleY + gap}, ThumbBackground);
    for (const TRect& sheet : sheets)
        ThumbOutlineRect(canvas, sheet, ThumbOutline);
}

// A portrait sheet with columns by rows items of width by height, spaced by pitch
// (a pitch one pixel less than the item's size makes neighbours share their
// outline, so that the items touch).
struct TThumbItemGrid {
    int Columns;
    int Rows;
    TPoint ItemSize;
    TPoint Pitch;
};

TRect ThumbGridItemRect(const TRect& sheet, const TThumbItemGrid& grid, int column, int row) {
    const int width = grid.Pitch.X * (grid.Columns - 1) + grid.ItemSize.X;
    const int height = grid.Pitch.Y * (grid.Rows - 1) + grid.ItemSize.Y;
    const int left = sheet.Left + (sheet.Width() - width) / 2 + column * grid.Pitch.X;
    const int top = sheet.Top + (sheet.Height() - height) / 2 + row * grid.Pitch.Y;
    return {left, top, left + grid.ItemSize.X, top + grid.ItemSize.Y};
}

void DrawThumbItemSheet(TCanvas& canvas, const TThumbItemGrid& grid,
                        const std::function<void(const TRect&)>& drawItem) {
    const TRect sheet = ThumbSheetRect(true);
    DrawThumbSheet(canvas, sheet);
    for (int row = 0; row < grid.Rows; ++row)
        for (int column = 0; column < grid.Columns; ++column)
            drawItem(ThumbGridItemRect(sheet, grid, column, row));
}

// A business card: shaded, outlined, with a line of text.
void DrawThumbBusinessCard(TCanvas& canvas, const TRect& card) {
    ThumbFill(canvas, card, ThumbAccent);
    ThumbOutlineRect(canvas, card, ThumbAccentDark);
    const int textY = card.Top + card.Height() / 2;
    ThumbFill(canvas, {card.Left + 3, textY, card.Right - 4, textY + 1}, ThumbAccentDark);
}

void DrawThumbBusinessCards(TCanvas& canvas, int rows, TPoint pitch, TPoint cardSize) {
    DrawThumbItemSheet(canvas, {2, rows, cardSize, pitch},
                       [&](const TRect& card) { DrawThumbBusinessCard(canvas, card); });
}

// A sheet of small address labels, three across.
void DrawThumbLabels(TCanvas& canvas) {
    DrawThumbItemSheet(canvas, {3, 9, {8, 3}, {9, 4}},
                       [&](const TRect& label) { ThumbFill(canvas, label, ThumbLabel); });
}

// Three portrait sheets joined end to end, with a band of large letters across.
void DrawThumbBanner(TCanvas& canvas) {
    constexpr int sheets = 3;
    constexpr int sheetWidth = 15;
    constexpr int sheetHeight = 20;
    const TRect strip = ThumbCentredRect(sheets * sheetWidth + 1, sheetHeight);
    DrawThumbSheet(canvas, strip);
    const TRect band = InflateRect(strip, -4);
    ThumbFill(canvas, band, ThumbAccent);
    // Blocky letters, each a bar with a gap, evenly along the band.
    for (int x = band.Left + 2; x + 3 <= band.Right - 1; x += 6)
        ThumbFill(canvas, {x, band.Top + 2, x + 3, band.Bottom - 2}, ThumbAccentDark);
    for (int i = 1; i < sheets; ++i)
        DrawThumbVerticalFold(canvas, strip.Left + i * sheetWidth, strip.Top, strip.Bottom - 1);
}

// An envelope, in the proportions of a No. 10 envelope, with its flap lines.
void DrawThumbEnvelope(TCanvas& canvas) {
    const TRect envelope = ThumbCentredRect(44, 20);
    DrawThumbSheet(canvas, envelope);
    const TPoint topLeft{envelope.Left, envelope.Top};
    const TPoint topRight{envelope.Right - 1, envelope.Top};
    const TPoint bottomLeft{envelope.Left, envelope.Bottom - 1};
    const TPoint bottomRight{envelope.Right - 1, envelope.Bottom - 1};
    const TPoint flapTip{(envelope.Left + envelope.Right - 1) / 2, envelope.Top + envelope.Height() * 3 / 5};
    const TPoint seamLeft{envelope.Left + envelope.Width() / 3, envelope.Top + envelope.Height() / 2};
    const TPoint seamRight{envelope.Right - 1 - envelope.Width() / 3, seamLeft.Y};
    ThumbLine(canvas, bottomLeft, seamLeft, ThumbFold);
    ThumbLine(canvas, bottomRight, seamRight, ThumbFold);
    canvas.Pen().SetColor(ThumbOutline);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(ThumbAccent);
    canvas.Polygon({topLeft, flapTip, topRight});
}

void DrawLayoutPicture(TCanvas& canvas, TLayoutPicture picture) {
    switch (picture) {
    case lpVert:
        return DrawThumbFoldedSheet(canvas, false, 2, 1, {1, 0});
    case lpHorz:
        return DrawThumbFoldedSheet(canvas, true, 1, 2, {0, 0});
    case lpTVert:
        return DrawThumbFoldedSheet(canvas, false, 3, 1, {2, 0});
    case lpTHorz:
        return DrawThumbFoldedSheet(canvas, true, 1, 3, {0, 0});
    case lpQVert:
        return DrawThumbFoldedSheet(canvas, true, 2, 2, {1, 1});
    case lpQHorz:
        return DrawThumbFoldedSheet(canvas, false, 2, 2, {1, 1});
    case lpCHorz:
        return DrawThumbCertificate(canvas, false);
    case lpCVert:
        return DrawThumbCertificate(canvas, true);
    case lpPoster:
        return DrawThumbPoster(canvas);
    case lpBus:
        return DrawThumbBusinessCards(canvas, 5, {12, 7}, {13, 8});
    case lpBusS:
        return DrawThumbBusinessCards(canvas, 5, {14, 8}, {12, 7});
    case lpBusS8:
        return DrawThumbBusinessCards(canvas, 4, {14, 10}, {12, 8});
    case lpLab:
        return DrawThumbLabels(canvas);
    case lpBan:
        return DrawThumbBanner(canvas);
    case lpEnv:
        return DrawThumbEnvelope(canvas);
    case LayoutPictureCount:
        break;
    }
}

TBitmap MakeLayoutPicture(TLayoutPicture picture) {
    QImage image(LayoutThumbnailSize, LayoutThumbnailSize, QImage::Format_RGB32);
    {
        TCanvas canvas(image);
        ThumbFill(canvas, {0, 0, LayoutThumbnailSize, LayoutThumbnailSize}, ThumbBackground);
        DrawLayoutPicture(canvas, picture);
    }
    return TBitmap::FromImage(image);
}

const std::array<TBitmap, LayoutPictureCount>& LayoutPictures() {
    static const std::array<TBitmap, LayoutPictureCount> pictures = [] {
        std::array<TBitmap, LayoutPictureCount> made;
        for (int i = 0; i < LayoutPictureCount; ++i)
            made[i] = MakeLayoutPicture(static_cast<TLayoutPicture>(i));
        return made;
    }();
    return pictures;
}
} // namespace

const TBitmap& LayoutBitmap(TCardLayout layout) {
    static const TBitmap noPicture;
    const TLayoutPicture* picture = FindLayoutPicture(layout);
    return picture ? LayoutPictures()[*picture] : noPicture;
}
