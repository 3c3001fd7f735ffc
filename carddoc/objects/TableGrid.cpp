/*
 * An editable grid widget for a table object. It keeps cell texts row-major in one vector, stores
 * sizes at 100 percent zoom (true sizes) beside their zoomed copies, and tracks a current cell and
 * an anchor that together span the selection. Changes to counts, sizes or zoom go through
 * UpdateSize, which refreshes the kept content size, sizes the widget to the zoomed extent,
 * re-places the in-place editor and repaints. Painting goes through the static DrawTable, which is
 * fed a layout and a look. Presses near grid lines start sizing, finished by EndSizing on release;
 * presses on cells move the current cell and open the editor, whose edits return through
 * EditorChanged.
 */
#include "carddoc/objects/TableGrid.h"

#include "carddoc/objects/InplaceEdit.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <numeric>

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

// Zoom is a percentage; SetZoomFactor clamps it to 10..2000.
constexpr int32_t MinZoom = 10;
constexpr int32_t MaxZoom = 2000;
// The band around a line in which a press sizes its cell.
constexpr int32_t SizingBand = 7;
// Where a cell's text starts inside the cell, in device pixels.
constexpr int32_t TextOffsetY = 2;

// Moves text away from the line on its aligned side: 2 pixels right for left-aligned text, 3 left
// for right-aligned text, none when centred.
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

// Maps the table's alignment onto DrawText horizontal flags; any value other than left or right
// centres.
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

// The extent along an axis: the line before the first cell, each cell and its line.
int32_t Extent(const std::vector<int32_t>& sizes, int32_t lineWidth) {
    // For sizes {50, 30} and line width 2 the sum starts at 2 and gives 2 + 52 + 32 = 86.
    return std::accumulate(sizes.begin(), sizes.end(), lineWidth,
                           [lineWidth](int32_t sum, int32_t size) { return sum + size + lineWidth; });
}

// Each size is rounded on its own by MulDiv, so the scaled total can differ slightly from the
// scaled sum of all sizes.
std::vector<int32_t> Scaled(const std::vector<int32_t>& sizes, int32_t num, int32_t denom) {
    std::vector<int32_t> result;
    result.reserve(sizes.size());
    for (int32_t size : sizes)
        result.push_back(MulDiv(size, num, denom));
    return result;
}

// Erases and then reinserts the item: for {a, b, c} with from 0 and to 2, erasing gives {b, c} and
// inserting at 2 gives {b, c, a}.
void MoveItem(std::vector<int32_t>& items, int32_t from, int32_t to) {
    const int32_t item = items[size_t(from)];
    items.erase(items.begin() + from);
    items.insert(items.begin() + to, item);
}

// Moves a scroll bar by what brings first..last (pixels of the surface it
// scrolls) into the surface's extent; the start wins when both cannot be seen.
void ScrollToShow(QScrollBar& bar, int first, int last, int extent) {
    // With extent 100, first 90 and last 120, delta is 21 and the bar moves forward by 21. If
    // first were 10, subtracting 21 would hide the start, so delta becomes 10 instead. A cell
    // before the view has a negative first and scrolls back.
    int delta = 0;
    if (last >= extent)
        delta = last - extent + 1;
    if (first - delta < 0)
        delta = first;
    if (delta != 0)
        bar.setValue(bar.value() + delta);
}

// Sets the pen used for every grid line; widths above 1 get a geometric pen and a solid brush in
// the same colour.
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

} // namespace

// Starts as a 4 by 4 table; mouse tracking lets hovering over lines change the cursor without a
// pressed button.
TTableGrid::TTableGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    ResizeCells(4, 4);
}

TTableGrid::~TTableGrid() = default;

// Counts are clamped to 1..MaxCount, so a table always has at least one cell.
void TTableGrid::ResizeCells(int32_t cols, int32_t rows) {
    cols = std::clamp(cols, 1, MaxCount);
    rows = std::clamp(rows, 1, MaxCount);
    // A fresh row-major vector receives the overlapping top-left block of the old texts; cells
    // outside the new bounds are dropped, and new cells start empty.
    std::vector<QString> cells(size_t(cols) * size_t(rows));
    for (int32_t row = 0; row < std::min(rows, RowCount()); ++row) {
        for (int32_t col = 0; col < std::min(cols, ColCount()); ++col)
            cells[size_t(row) * size_t(cols) + size_t(col)] = std::move(FCells[CellIndex(col, row)]);
    }
    FCells = std::move(cells);
    // resize keeps existing sizes and gives only added columns and rows the default true size and
    // its zoomed copy.
    FTrueColWidths.resize(size_t(cols), DefaultColWidth);
    FTrueRowHeights.resize(size_t(rows), DefaultRowHeight);
    FColWidths.resize(size_t(cols), MulDiv(DefaultColWidth, FZoomFactor, 100));
    FRowHeights.resize(size_t(rows), MulDiv(DefaultRowHeight, FZoomFactor, 100));
    // Current cell and anchor are pulled inside a shrunken table so that Selection and the
    // editor's cell stay valid.
    FCol = std::min(FCol, cols - 1);
    FRow = std::min(FRow, rows - 1);
    FAnchorCol = std::min(FAnchorCol, cols - 1);
    FAnchorRow = std::min(FAnchorRow, rows - 1);
    UpdateSize();
}

void TTableGrid::SetColCount(int32_t count) {
    ResizeCells(count, RowCount());
}

void TTableGrid::SetRowCount(int32_t count) {
    ResizeCells(ColCount(), count);
}

// Out-of-range coordinates give an empty string rather than failing.
QString TTableGrid::Cell(int32_t col, int32_t row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return QString();
    return FCells[CellIndex(col, row)];
}

void TTableGrid::SetCell(int32_t col, int32_t row, const QString& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    FCells[CellIndex(col, row)] = text;
    // The open editor is reloaded only for the current cell and only when its text differs, so
    // writing back the editor's own text does not reload it.
    if (FEditor && col == FCol && row == FRow && FEditor->Text() != text)
        FEditor->LoadText(text);
    update();
}

void TTableGrid::SetZoomFactor(int32_t zoom) {
    // An unchanged zoom after clamping returns early without any relayout.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == FZoomFactor)
        return;
    FZoomFactor = zoom;
    ZoomSizes();
    UpdateSize();
}

// Zoomed sizes are always recomputed from the true sizes, so repeated zooming does not accumulate
// rounding.
void TTableGrid::ZoomSizes() {
    FColWidths = Scaled(FTrueColWidths, FZoomFactor, 100);
    FRowHeights = Scaled(FTrueRowHeights, FZoomFactor, 100);
}

void TTableGrid::SetTrueColWidth(int32_t index, int32_t width) {
    // .at throws std::out_of_range for a bad index instead of writing past the vector.
    FTrueColWidths.at(size_t(index)) = width;
    FColWidths.at(size_t(index)) = MulDiv(width, FZoomFactor, 100);
    UpdateSize();
}

void TTableGrid::SetTrueRowHeight(int32_t index, int32_t height) {
    FTrueRowHeights.at(size_t(index)) = height;
    FRowHeights.at(size_t(index)) = MulDiv(height, FZoomFactor, 100);
    UpdateSize();
}

int32_t TTableGrid::ColWidth(int32_t index) const {
    return FColWidths.at(size_t(index));
}

int32_t TTableGrid::RowHeight(int32_t index) const {
    return FRowHeights.at(size_t(index));
}

// Never below 1, so a line still shows at low zoom: a true width of 1 at 40 percent gives MulDiv
// 0, which is raised to 1.
int32_t TTableGrid::GridLineWidth() const {
    return std::max(1, MulDiv(FTrueLineWidth, FZoomFactor, 100));
}

void TTableGrid::SetTrueLineWidth(int32_t width) {
    if (width == FTrueLineWidth)
        return;
    FTrueLineWidth = width;
    UpdateSize();
}

// The font size does not change cell sizes, so the editor is only re-placed and restyled, and the
// grid is repainted.
void TTableGrid::SetTrueFontSize(int32_t size) {
    if (size == FTrueFontSize)
        return;
    FTrueFontSize = size;
    PlaceEditor();
    update();
}

void TTableGrid::SetAlignment(TAlignment alignment) {
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    if (FEditor)
        FEditor->SetAlignment(alignment);
    update();
}

void TTableGrid::SetFontColor(TColor color) {
    FFontColor = color;
    PlaceEditor();
    update();
}

void TTableGrid::SetFontName(const QString& name) {
    FFontName = name;
    PlaceEditor();
    update();
}

void TTableGrid::SetFontStyle(TFontStyles style) {
    FFontStyle = style;
    PlaceEditor();
    update();
}

void TTableGrid::SetLineColor(TColor color) {
    FLineColor = color;
    update();
}

void TTableGrid::SetColor(TColor color) {
    FColor = color;
    PlaceEditor();
    update();
}

// Reports the extent at 100 percent zoom, not the widget's zoomed size.
void TTableGrid::GetContentSize(int32_t& width, int32_t& height) const {
    width = Extent(FTrueColWidths, FTrueLineWidth);
    height = Extent(FTrueRowHeights, FTrueLineWidth);
}

// Builds a layout for another resolution: column widths and the line width scale by the horizontal
// dpi, and row heights by the vertical dpi. With a 96 dpi screen and 300 dpi, a column of 64
// becomes 200.
TTableLayout TTableGrid::ScaledLayout(TPoint dpi, int32_t screenDpi) const {
    return TTableLayout{Scaled(FTrueColWidths, dpi.X, screenDpi), Scaled(FTrueRowHeights, dpi.Y, screenDpi),
                        MulDiv(FTrueLineWidth, dpi.X, screenDpi)};
}

TTableLayout TTableGrid::ZoomedLayout() const {
    return TTableLayout{FColWidths, FRowHeights, GridLineWidth()};
}

// The font size here is the true size; paintEvent replaces it with the zoomed one.
TTableLook TTableGrid::Look() const {
    return TTableLook{FColor, FLineColor, FFontName, FTrueFontSize, FFontColor, FFontStyle, FAlignment};
}

void TTableGrid::SetCurrentCell(int32_t col, int32_t row) {
    MoveCurrent(col, row, false);
}

// The first call sets both the current cell and the anchor to the top-left corner. The second call
// moves only the current cell, so the range spans both corners and the current cell ends at the
// bottom-right.
void TTableGrid::SetSelection(const TRect& cells) {
    MoveCurrent(cells.Left, cells.Top, false);
    MoveCurrent(cells.Right, cells.Bottom, true);
}

// Normalised so that Left and Top never exceed Right and Bottom, whichever way the range was made.
TRect TTableGrid::Selection() const {
    return TRect{std::min(FCol, FAnchorCol), std::min(FRow, FAnchorRow), std::max(FCol, FAnchorCol),
                 std::max(FRow, FAnchorRow)};
}

bool TTableGrid::InSelection(int32_t col, int32_t row) const {
    const TRect s = Selection();
    return col >= s.Left && col <= s.Right && row >= s.Top && row <= s.Bottom;
}

// Coordinates are clamped into the table, so moves past an edge stop at it; without extend the
// anchor follows, which collapses the selection to one cell.
void TTableGrid::MoveCurrent(int32_t col, int32_t row, bool extend) {
    FCol = std::clamp(col, 0, ColCount() - 1);
    FRow = std::clamp(row, 0, RowCount() - 1);
    if (!extend) {
        FAnchorCol = FCol;
        FAnchorRow = FRow;
    }
    if (FEditor) {
        // The editor follows the current cell and takes its text; it is scrolled into view only
        // when it is shown.
        FEditor->LoadText(Cell(FCol, FRow));
        PlaceEditor();
        if (FEditor->isVisible())
            ScrollEditorIntoView();
    }
    update();
}

// A delta of 0, or one that leaves the table, does nothing.
void TTableGrid::MoveCurrentColumn(int32_t delta) {
    const int32_t target = FCol + delta;
    if (target < 0 || target >= ColCount() || delta == 0)
        return;
    for (int32_t row = 0; row < RowCount(); ++row) {
        // In each row the current cell's text is lifted out, the cells in between shift one step
        // toward the old position, and the text lands at the target. Moving column 0 to 2 in a, b,
        // c gives b, c, a.
        QString moved = std::move(FCells[CellIndex(FCol, row)]);
        const int32_t step = target > FCol ? 1 : -1;
        for (int32_t col = FCol; col != target; col += step)
            FCells[CellIndex(col, row)] = std::move(FCells[CellIndex(col + step, row)]);
        FCells[CellIndex(target, row)] = std::move(moved);
    }
    // Both width vectors move with the texts, so each size stays with its column.
    MoveItem(FTrueColWidths, FCol, target);
    MoveItem(FColWidths, FCol, target);
    UpdateSize();
    // The current cell follows the moved column; this also collapses the selection.
    SetCurrentCell(target, FRow);
}

void TTableGrid::MoveCurrentRow(int32_t delta) {
    const int32_t target = FRow + delta;
    if (target < 0 || target >= RowCount() || delta == 0)
        return;
    // A row is contiguous in the row-major vector, so it moves as one block. It is copied out,
    // erased, and then reinserted at the target's start in the shortened vector, which places it
    // at the target row.
    const auto first = FCells.begin() + std::ptrdiff_t(CellIndex(0, FRow));
    std::vector<QString> moved(std::make_move_iterator(first), std::make_move_iterator(first + ColCount()));
    FCells.erase(first, first + ColCount());
    FCells.insert(FCells.begin() + std::ptrdiff_t(CellIndex(0, target)),
                  std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
    MoveItem(FTrueRowHeights, FRow, target);
    MoveItem(FRowHeights, FRow, target);
    UpdateSize();
    SetCurrentCell(FCol, target);
}

// The zoomed extent, never smaller than 10 by 10 pixels.
QSize TTableGrid::ContentSize() const {
    const TTableLayout layout = ZoomedLayout();
    return QSize(std::max(10, Extent(layout.ColWidths, layout.LineWidth)),
                 std::max(10, Extent(layout.RowHeights, layout.LineWidth)));
}

void TTableGrid::UpdateSize() {
    int32_t width = 0;
    int32_t height = 0;
    GetContentSize(width, height);
    // Only a change of the table itself replaces the size kept; zooming does not.
    if (width != FContentWidth || height != FContentHeight) {
        FContentWidth = FTrueWidth = width;
        FContentHeight = FTrueHeight = height;
    }
    // The widget itself always takes the zoomed extent, even when the kept size stays unchanged.
    resize(ContentSize());
    PlaceEditor();
    update();
}

// Pins the widget to its content size: any resize from a parent or layout is undone.
void TTableGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() != ContentSize())
        resize(ContentSize());
}

// The line being dragged, over the table.
void TTableGrid::DrawSizingLine(QPainter& painter) const {
    // FSizingPos stays -1 until the pointer moves after a press, so no line shows before the first
    // move.
    if (FSizing == TSizing::None || FSizingPos < 0)
        return;
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    if (FSizing == TSizing::Column)
        painter.drawLine(FSizingPos, 0, FSizingPos, height());
    else
        painter.drawLine(0, FSizingPos, width(), FSizingPos);
}

// Sums the first line and each earlier cell with its line. For sizes {50, 30}, line width 2 and
// index 1, the start is 2 + 52 = 54. An index past the end gives the full extent.
int32_t TTableGrid::CellStart(const std::vector<int32_t>& sizes, int32_t lineWidth, int32_t index) {
    int32_t start = lineWidth;
    for (int32_t i = 0; i < index && i < int32_t(sizes.size()); ++i)
        start += sizes[size_t(i)] + lineWidth;
    return start;
}

// Finds the line after cell k whose grab band holds p; a thin line's band is SizingBand wide and
// starts (SizingBand - lineWidth) / 2 before the line. With sizes {50} and line width 1, the line
// starts at 51, before is 3, and p from 48 to 55 gives 0. The line before the first cell has no
// band.
int32_t TTableGrid::SizingLineAt(const std::vector<int32_t>& sizes, int32_t lineWidth, int32_t p) {
    const int32_t band = std::max(lineWidth, SizingBand);
    const int32_t before = lineWidth < SizingBand ? (SizingBand - lineWidth) / 2 : 0;
    int32_t lineStart = lineWidth;
    for (size_t k = 0; k < sizes.size(); ++k) {
        lineStart += sizes[k];
        if (p >= lineStart - before && p <= lineStart - before + band)
            return int32_t(k);
        lineStart += lineWidth;
    }
    return -1;
}

// Each cell owns the line after it, so p on a line maps to the cell before that line; p on the
// first line or past the last gives -1.
int32_t TTableGrid::CellAt(const std::vector<int32_t>& sizes, int32_t lineWidth, int32_t p) {
    int32_t start = lineWidth;
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (p >= start && p < start + sizes[k] + lineWidth)
            return int32_t(k);
        start += sizes[k] + lineWidth;
    }
    return -1;
}

// Static, so it needs no widget: everything it paints comes from the layout, the look and the two
// callbacks.
void TTableGrid::DrawTable(TCanvas& canvas, const TRect& r, const TTableLayout& layout,
                           const TTableLook& look,
                           const std::function<QString(int32_t col, int32_t row)>& cell,
                           const TCellSelected& selected) {
    const int32_t w = layout.LineWidth;
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(look.Color);
    canvas.FillRect(r);
    SetLinePen(canvas, look.LineColor, w);
    // Lines are placed half a width in, so a wide line centred on its coordinate lies within the
    // rectangle's top and left edges.
    const int32_t h = w / 2;
    int32_t y = r.Top + h;
    for (int32_t height : layout.RowHeights) {
        canvas.MoveTo(r.Left + h, y);
        // When r is exactly the layout's extent, each horizontal line ends at the centre of the
        // last vertical line.
        canvas.LineTo(r.Right + h - w, y);
        y += height + w;
    }
    // One line more than the number of rows closes the bottom edge.
    canvas.MoveTo(r.Left + h, y);
    canvas.LineTo(r.Right + h - w, y);
    int32_t x = r.Left + h;
    for (int32_t width : layout.ColWidths) {
        canvas.MoveTo(x, r.Top + h);
        canvas.LineTo(x, r.Bottom + h - w);
        x += width + w;
    }
    // The last vertical line closes the right edge.
    canvas.MoveTo(x, r.Top + h);
    canvas.LineTo(x, r.Bottom + h - w);

    canvas.Font().SetColor(look.FontColor);
    canvas.Font().SetName(look.FontName);
    canvas.Font().SetSize(look.FontSize);
    canvas.Font().SetStyle(look.FontStyle);
    // A clear brush keeps text from painting a background over highlights.
    canvas.Brush().SetStyle(bsClear);
    // A cell's text is drawn as it stands: "&" marks no accelerator.
    const uint32_t format = DrawTextAlignment(look.Alignment) | DT_WORDBREAK | DT_NOPREFIX;
    const int32_t dx = TextOffsetX(look.Alignment);
    // Cell interiors start after the first line; x and y step by each cell's size plus one line.
    y = r.Top + w;
    for (size_t row = 0; row < layout.RowHeights.size(); ++row) {
        const int32_t rh = layout.RowHeights[row];
        x = r.Left + w;
        for (size_t col = 0; col < layout.ColWidths.size(); ++col) {
            const int32_t cw = layout.ColWidths[col];
            const QString text = cell(int32_t(col), int32_t(row));
            // An empty selected callback highlights nothing.
            const bool highlighted = selected && selected(int32_t(col), int32_t(row));
            if (highlighted) {
                canvas.Brush().SetStyle(bsSolid);
                canvas.Brush().SetColor(clHighlight);
                canvas.FillRect(TRect{x, y, x + cw, y + rh});
                canvas.Brush().SetStyle(bsClear);
            }
            // The font colour is reset for every cell, so a highlight colour does not carry over
            // to the next cell.
            canvas.Font().SetColor(highlighted ? clHighlightText : look.FontColor);
            if (!text.isEmpty()) {
                // For left alignment the text starts 2 right and 2 down inside the cell;
                // DT_WORDBREAK wraps it at the cell width.
                TRect textRect = OffsetRect(TRect{x, y, x + cw, y + rh}, dx, TextOffsetY);
                canvas.DrawText(text, textRect, format);
            }
            x += cw + w;
        }
        y += rh + w;
    }
    // Leaves the brush solid for later drawing on the same canvas.
    canvas.Brush().SetStyle(bsSolid);
}

void TTableGrid::paintEvent(QPaintEvent*) {
    RunEventHandler(this, [this] {
        QPainter painter(this);
        TCanvas canvas(painter);
        TTableLook look = Look();
        // The font scales with zoom but never goes below 1 point: 10 points at 50 percent gives 5.
        look.FontSize = std::max(1, MulDiv(FTrueFontSize, FZoomFactor, 100));
        // Lines never vanish against cells of their own colour.
        if ((look.Color & 0xFFFFFF) == (look.LineColor & 0xFFFFFF))
            look.LineColor = clGray;
        // A range shows its cells highlighted, all but the current one.
        const TCellSelected selected = [this](int32_t col, int32_t row) {
            return (col != FCol || row != FRow) && InSelection(col, row);
        };
        DrawTable(
            canvas, TRect{0, 0, width(), height()}, ZoomedLayout(), look,
            [this](int32_t col, int32_t row) { return Cell(col, row); }, selected);
        // The dotted sizing line is painted last with the raw painter, so it appears above the
        // table.
        DrawSizingLine(painter);
    });
}

// The editor is created once, on first use, and loaded with the current cell; later calls only
// re-place, show, focus and scroll it.
void TTableGrid::ShowEditor() {
    if (!FEditor) {
        FEditor = new TInplaceEdit(*this);
        FEditor->LoadText(Cell(FCol, FRow));
    }
    PlaceEditor();
    FEditor->show();
    FEditor->setFocus(Qt::OtherFocusReason);
    ScrollEditorIntoView();
}

// Scrolls only when the grid's parent is the viewport of a scroll area; the editor's rectangle is
// shifted by the grid's position into viewport coordinates.
void TTableGrid::ScrollEditorIntoView() {
    QWidget* surface = parentWidget();
    auto* area = surface ? qobject_cast<QAbstractScrollArea*>(surface->parentWidget()) : nullptr;
    if (!FEditor || !area || area->viewport() != surface)
        return;
    const QRect cell = FEditor->geometry().translated(pos());
    ScrollToShow(*area->horizontalScrollBar(), cell.left(), cell.right(), surface->width());
    ScrollToShow(*area->verticalScrollBar(), cell.top(), cell.bottom(), surface->height());
}

// Keeps the editor over the current cell at the current zoom and matches its font and colours to
// the grid.
void TTableGrid::PlaceEditor() {
    if (!FEditor)
        return;
    const TTableLayout layout = ZoomedLayout();
    const int32_t left = CellStart(layout.ColWidths, layout.LineWidth, FCol);
    const int32_t top = CellStart(layout.RowHeights, layout.LineWidth, FRow);
    FEditor->setGeometry(left, top, layout.ColWidths[size_t(FCol)], layout.RowHeights[size_t(FRow)]);
    TFont font;
    font.SetName(FFontName);
    font.SetStyle(FFontStyle);
    const int32_t points = std::max(1, MulDiv(FTrueFontSize, FZoomFactor, 100));
    // 10 points at 150 percent become 15 points, then 20 pixels at a vertical dpi of 96.
    FEditor->setFont(font.ToQFont(std::max(1, MulDiv(points, logicalDpiY(), 72))));
    QPalette palette = FEditor->palette();
    // Only the red, green and blue parts of the colours are used.
    palette.setColor(QPalette::Base, QColor(GetRValue(FColor), GetGValue(FColor), GetBValue(FColor)));
    palette.setColor(QPalette::Text,
                     QColor(GetRValue(FFontColor), GetGValue(FFontColor), GetBValue(FFontColor)));
    FEditor->setPalette(palette);
}

// Writes straight into the cell store without going through SetCell, then notifies the owner if
// OnCellEdited is set.
void TTableGrid::EditorChanged(const QString& text) {
    FCells[CellIndex(FCol, FRow)] = text;
    if (OnCellEdited)
        OnCellEdited(this);
}

// Only the left button acts. Lines are tested before cells because each cell's hit range includes
// the line after it.
void TTableGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const TTableLayout layout = ZoomedLayout();
    const QPoint p = event->position().toPoint();
    const int32_t col = SizingLineAt(layout.ColWidths, layout.LineWidth, p.x());
    const int32_t row = SizingLineAt(layout.RowHeights, layout.LineWidth, p.y());
    // A press on a row line wins over one on a column line.
    if (row >= 0) {
        FSizing = TSizing::Row;
        FSizingIndex = row;
        return;
    }
    if (col >= 0) {
        FSizing = TSizing::Column;
        FSizingIndex = col;
        return;
    }
    const int32_t cellCol = CellAt(layout.ColWidths, layout.LineWidth, p.x());
    const int32_t cellRow = CellAt(layout.RowHeights, layout.LineWidth, p.y());
    if (cellCol >= 0 && cellRow >= 0) {
        // Shift-click selects the range from the current cell.
        MoveCurrent(cellCol, cellRow, event->modifiers() & Qt::ShiftModifier);
        FSelecting = true;
        // Every press on a cell also opens the editor.
        ShowEditor();
    }
}

void TTableGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // During a drag, leaving the cells makes CellAt give -1, which keeps the last range.
    if (FSelecting && (event->buttons() & Qt::LeftButton)) {
        const TTableLayout layout = ZoomedLayout();
        const int32_t col = CellAt(layout.ColWidths, layout.LineWidth, p.x());
        const int32_t row = CellAt(layout.RowHeights, layout.LineWidth, p.y());
        if (col >= 0 && row >= 0 && (col != FCol || row != FRow))
            MoveCurrent(col, row, true);
        return;
    }
    if (FSizing == TSizing::None) {
        UpdateHoverCursor(p);
        return;
    }
    // While sizing, the dotted line follows the pointer along the sized axis.
    FSizingPos = FSizing == TSizing::Column ? p.x() : p.y();
    update();
}

void TTableGrid::UpdateHoverCursor(QPoint p) {
    const TTableLayout layout = ZoomedLayout();
    if (SizingLineAt(layout.RowHeights, layout.LineWidth, p.y()) >= 0)
        setCursor(Qt::SplitVCursor);
    else if (SizingLineAt(layout.ColWidths, layout.LineWidth, p.x()) >= 0)
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
}

void TTableGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Any left release ends selecting, before the sizing check.
    if (event->button() == Qt::LeftButton)
        FSelecting = false;
    if (FSizing == TSizing::None || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    RunEventHandler(this, [&] { EndSizing(FSizing == TSizing::Column ? p.x() : p.y()); });
}

// The new size is the distance from the sized cell's start; a size of 1 or less
// is not taken, but the control and its object are brought up to date anyway.
void TTableGrid::EndSizing(int32_t position) {
    // Sizing state is cleared first, so the dotted line disappears whatever the outcome.
    const TSizing sizing = FSizing;
    FSizing = TSizing::None;
    FSizingPos = -1;
    const TTableLayout layout = ZoomedLayout();
    const bool column = sizing == TSizing::Column;
    const std::vector<int32_t>& sizes = column ? layout.ColWidths : layout.RowHeights;
    // For a column starting at 54, a release at 100 gives a width of 46; at zoom 200 the true
    // width becomes MulDiv(46, 100, 200) = 23.
    const int32_t size = position - CellStart(sizes, layout.LineWidth, FSizingIndex);
    if (size > 1) {
        // Sized at this zoom: the size at 100 % is taken from it once.
        std::vector<int32_t>& trueSizes = column ? FTrueColWidths : FTrueRowHeights;
        // The true size stays at least 1 even when zoom would scale it lower.
        trueSizes[size_t(FSizingIndex)] = std::max(1, MulDiv(size, 100, FZoomFactor));
        (column ? FColWidths : FRowHeights)[size_t(FSizingIndex)] = size;
    }
    UpdateSize();
    if (OnRowColSize)
        OnRowColSize(this);
}

void TTableGrid::GridKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) {
        // Tab walks the cells row by row and wraps at the table's ends.
        const int32_t count = ColCount() * RowCount();
        // Shift with Tab steps backward, the same as Backtab.
        const int32_t step = event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier) ? 1 : -1;
        // The double modulo keeps the index in 0..count-1. With 3 by 2 cells, Backtab from (0, 0)
        // gives (-1 % 6 + 6) % 6 = 5, which is the last cell (2, 1).
        const int32_t index = ((FRow * ColCount() + FCol + step) % count + count) % count;
        SetCurrentCell(index % ColCount(), index / ColCount());
        return;
    }
    // Keys without a target leave the current cell alone; targets off the table are clamped by
    // MoveCurrent.
    if (const std::optional<TPoint> cell = KeyTarget(event.key(), event.modifiers() & Qt::ControlModifier))
        SetCurrentCell(cell->X, cell->Y);
}

// With Ctrl the keys jump across the table: Home and End to its first and last
// cell, Left and Right a page of columns (the control shows every column), and
// Up and Down would scroll rows without moving the current cell.
std::optional<TPoint> TTableGrid::KeyTarget(int key, bool ctrl) const {
    // A target can lie outside the table, for example row -1 from Up in row 0; the clamp in
    // MoveCurrent keeps the current cell at row 0.
    const int32_t lastCol = ColCount() - 1;
    const int32_t lastRow = RowCount() - 1;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (ctrl)
            return std::nullopt;
        return TPoint{FCol, FRow + (key == Qt::Key_Up ? -1 : 1)};
    // PageUp and PageDown jump to the first and last row of the current column, with or without
    // Ctrl.
    case Qt::Key_PageUp:
        return TPoint{FCol, 0};
    case Qt::Key_PageDown:
        return TPoint{FCol, lastRow};
    case Qt::Key_Left:
        return TPoint{ctrl ? 0 : FCol - 1, FRow};
    case Qt::Key_Right:
        return TPoint{ctrl ? lastCol : FCol + 1, FRow};
    case Qt::Key_Home:
        return TPoint{0, ctrl ? 0 : FRow};
    case Qt::Key_End:
        return TPoint{lastCol, ctrl ? lastRow : FRow};
    default:
        return std::nullopt;
    }
}

// Every key goes to GridKey; none reaches QWidget's default handling.
void TTableGrid::keyPressEvent(QKeyEvent* event) {
    GridKey(*event);
}
