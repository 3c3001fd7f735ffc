/*
 * Paints a table in two passes over the logical rectangle. First it fills the whole rectangle with
 * the look's colour and strokes every grid line. Then it walks the cells row by row, fills
 * selected cells with the highlight colour, and draws each non-empty cell's text wrapped inside
 * it. Each cell's place comes from the layout's sizes, and each cell starts one line width after
 * the end of the cell before it. The brush is solid again on return.
 */
#include "carddoc/painters/TablePainter.h"

#include "platform/gdi/Canvas.h"
#include "platform/rtl/Rects.h"

namespace {

// Where a cell's text starts inside the cell, in device pixels.
constexpr int32_t TextOffsetY = 2;

// Moves the text rectangle sideways: left-aligned text starts 2 pixels in, right-aligned text ends
// 3 pixels short of the cell's right edge, and centred text is not moved.
int32_t TextOffsetX(TAlignment alignment) {
    switch (alignment) {
    case taLeftJustify:
        return 2;
    case taRightJustify:
        return -3;
    default:
        return 0;
    }
}

// Any alignment other than left or right is drawn centred.
uint32_t DrawTextAlignment(TAlignment alignment) {
    switch (alignment) {
    case taLeftJustify:
        return DT_LEFT;
    case taRightJustify:
        return DT_RIGHT;
    default:
        return DT_CENTER;
    }
}

void SetLinePen(TCanvas& canvas, TColor color, int32_t width) {
    TPen& pen = canvas.Pen();
    pen.SetColor(color);
    pen.SetMode(pmCopy);
    pen.SetStyle(psSolid);
    pen.SetWidth(width);
    // A wide line keeps flat ends and mitred joins, so lines meet without bulges.
    if (width > 1) {
        pen.SetGeometric(width, color, pecFlat, pjMiter);
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(color);
    }
}

// Each line is stroked along its centre, so that its width covers the w pixels of the line slot.
// Horizontal lines stop at Right + h - w, which is the centre of the last vertical line when the
// layout's extent matches r.
void DrawTableLines(TCanvas& canvas, const TRect& r, const TTableLayout& layout, TColor color) {
    const int32_t w = layout.LineWidth;
    SetLinePen(canvas, color, w);
    const int32_t h = w / 2;
    // Example with w = 3 (h = 1), rows 20 and 30, and Top 0: horizontal lines at y = 1, then 24,
    // then 57.
    int32_t y = r.Top + h;
    for (int32_t height : layout.RowHeights) {
        canvas.MoveTo(r.Left + h, y);
        canvas.LineTo(r.Right + h - w, y);
        y += height + w;
    }
    // The closing line after the last row; when there are no rows it is the only horizontal line.
    canvas.MoveTo(r.Left + h, y);
    canvas.LineTo(r.Right + h - w, y);
    int32_t x = r.Left + h;
    for (int32_t width : layout.ColWidths) {
        canvas.MoveTo(x, r.Top + h);
        canvas.LineTo(x, r.Bottom + h - w);
        x += width + w;
    }
    canvas.MoveTo(x, r.Top + h);
    canvas.LineTo(x, r.Bottom + h - w);
}

} // namespace

void TTablePainter::Draw(TCanvas& canvas, const TRect& r, const TTableLayout& layout, const TTableLook& look,
                         const TCellText& cell, const TCellSelected& selected) {
    const int32_t w = layout.LineWidth;
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(look.Color);
    canvas.FillRect(r);
    DrawTableLines(canvas, r, layout, look.LineColor);

    canvas.Font().SetColor(look.FontColor);
    canvas.Font().SetName(look.FontName);
    canvas.Font().SetSize(look.FontSize);
    canvas.Font().SetStyle(look.FontStyle);
    canvas.Brush().SetStyle(bsClear);
    // A cell's text is drawn as it stands: "&" marks no accelerator.
    const uint32_t format = DrawTextAlignment(look.Alignment) | DT_WORDBREAK | DT_NOPREFIX;
    const int32_t dx = TextOffsetX(look.Alignment);
    // Cells start one line width inside r, past the first line's slot.
    int32_t y = r.Top + w;
    for (size_t row = 0; row < layout.RowHeights.size(); ++row) {
        const int32_t rh = layout.RowHeights[row];
        int32_t x = r.Left + w;
        for (size_t col = 0; col < layout.ColWidths.size(); ++col) {
            const int32_t cw = layout.ColWidths[col];
            const QString text = cell(int32_t(col), int32_t(row));
            // An empty selected function means no cell is highlighted.
            const bool highlighted = selected && selected(int32_t(col), int32_t(row));
            if (highlighted) {
                canvas.Brush().SetStyle(bsSolid);
                canvas.Brush().SetColor(clHighlight);
                canvas.FillRect(TRect{x, y, x + cw, y + rh});
                canvas.Brush().SetStyle(bsClear);
            }
            // Set for every cell, because a highlighted cell leaves the highlight text colour on
            // the font.
            canvas.Font().SetColor(highlighted ? clHighlightText : look.FontColor);
            if (!text.isEmpty()) {
                // The cell is moved rather than shrunk, so the text rectangle can reach past the
                // cell's right or bottom edge by the nudge.
                TRect textRect = OffsetRect(TRect{x, y, x + cw, y + rh}, dx, TextOffsetY);
                canvas.DrawText(text, textRect, format);
            }
            x += cw + w;
        }
        y += rh + w;
    }
    // Restores a solid brush after the clear brush used for the text.
    canvas.Brush().SetStyle(bsSolid);
}
