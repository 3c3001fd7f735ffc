/*
 * Shows a table's content at a zoom, as a widget that sizes itself to the table. FContent holds
 * the true sizes. FColWidths and FRowHeights hold the same sizes at the zoom; ZoomSizes rebuilds
 * them, and every single-size setter writes both. The current cell (FCol, FRow) and the anchor
 * span the selection. One TInplaceEdit, made on the first click into a cell, is kept over the
 * current cell by MoveCurrent and PlaceEditor, and its edits come back through EditorChanged and
 * OnCellEdited. A press near a line starts a sizing that EndSizing commits on release and reports
 * through OnRowColSize; keys from the grid and from the edit both go through GridKey.
 */
#include "carddoc/controls/TableGrid.h"

#include "carddoc/controls/InplaceEdit.h"
#include "carddoc/painters/TablePainter.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Rects.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

// Zoom factors are percentages; SetZoomFactor clamps them to this range.
constexpr int32_t MinZoom = 10;
constexpr int32_t MaxZoom = 2000;
// The band around a line in which a press sizes its cell.
constexpr int32_t SizingBand = 7;

// Moves a scroll bar by what brings first..last (pixels of the surface it
// scrolls) into the surface's extent; the start wins when both cannot be seen.
void ScrollToShow(QScrollBar& bar, int first, int last, int extent) {
    // Worked numbers: with extent 100, first 80 and last 120 scroll by 21. With first 10 and last
    // 150, the delta of 51 would hide the start, so the bar scrolls by 10.
    int delta = 0;
    if (last >= extent)
        delta = last - extent + 1;
    if (first - delta < 0)
        delta = first;
    if (delta != 0)
        bar.setValue(bar.value() + delta);
}

} // namespace

TTableGrid::TTableGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The zoomed sizes must match the content before UpdateSize measures and places anything.
    ZoomSizes();
    UpdateSize();
}

TTableGrid::~TTableGrid() = default;

void TTableGrid::SetContent(const TGridContent& content) {
    FContent = content;
    ZoomSizes();
    // Indexes are brought inside the new counts before the editor reads the current cell.
    KeepCurrentInside();
    if (FEditor) {
        FEditor->SetAlignment(FContent.Alignment());
        FEditor->LoadText(Cell(FCol, FRow));
    }
    UpdateSize();
}

// The indexes only ever go down, to the last column or row of the new size.
void TTableGrid::KeepCurrentInside() {
    FCol = std::min(FCol, ColCount() - 1);
    FRow = std::min(FRow, RowCount() - 1);
    FAnchorCol = std::min(FAnchorCol, ColCount() - 1);
    FAnchorRow = std::min(FAnchorRow, RowCount() - 1);
}

void TTableGrid::SetColCount(int32_t count) {
    FContent.SetColCount(count);
    // The columns kept keep the size shown; new ones show the default zoomed.
    FColWidths.resize(size_t(ColCount()), MulDiv(DefaultColWidth, FZoomFactor, 100));
    KeepCurrentInside();
    UpdateSize();
}

void TTableGrid::SetRowCount(int32_t count) {
    FContent.SetRowCount(count);
    FRowHeights.resize(size_t(RowCount()), MulDiv(DefaultRowHeight, FZoomFactor, 100));
    KeepCurrentInside();
    UpdateSize();
}

QString TTableGrid::Cell(int32_t col, int32_t row) const {
    return FContent.Cell(col, row);
}

// Out-of-range cells are ignored. The editor is reloaded only when its text differs, because
// LoadText moves its caret to the end.
void TTableGrid::SetCell(int32_t col, int32_t row, const QString& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    FContent.SetCell(col, row, text);
    if (FEditor && col == FCol && row == FRow && FEditor->Text() != text)
        FEditor->LoadText(text);
    update();
}

void TTableGrid::SetZoomFactor(int32_t zoom) {
    // A zoom of 5 becomes 10. An unchanged zoom skips the rebuild and the new layout.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == FZoomFactor)
        return;
    FZoomFactor = zoom;
    ZoomSizes();
    UpdateSize();
}

void TTableGrid::ZoomSizes() {
    FColWidths = ScaledSizes(FContent.ColWidths(), FZoomFactor, 100);
    FRowHeights = ScaledSizes(FContent.RowHeights(), FZoomFactor, 100);
}

// The content keeps the true width and the control keeps the zoomed copy: width 80 at zoom 150
// shows as 120. at() throws for an index outside the columns.
void TTableGrid::SetTrueColWidth(int32_t index, int32_t width) {
    FContent.SetColWidth(index, width);
    FColWidths.at(size_t(index)) = MulDiv(width, FZoomFactor, 100);
    UpdateSize();
}

void TTableGrid::SetTrueRowHeight(int32_t index, int32_t height) {
    FContent.SetRowHeight(index, height);
    FRowHeights.at(size_t(index)) = MulDiv(height, FZoomFactor, 100);
    UpdateSize();
}

int32_t TTableGrid::ColWidth(int32_t index) const {
    return FColWidths.at(size_t(index));
}

int32_t TTableGrid::RowHeight(int32_t index) const {
    return FRowHeights.at(size_t(index));
}

int32_t TTableGrid::GridLineWidth() const {
    // A line that scales to zero width at a small zoom is still drawn one pixel wide.
    return std::max(1, MulDiv(TrueLineWidth(), FZoomFactor, 100));
}

void TTableGrid::SetTrueLineWidth(int32_t width) {
    if (width == TrueLineWidth())
        return;
    FContent.SetLineWidth(width);
    UpdateSize();
}

void TTableGrid::SetTrueFontSize(int32_t size) {
    if (size == TrueFontSize())
        return;
    FContent.SetFontSize(size);
    // PlaceEditor also gives the editor the grid's font, so font changes reach an open editor.
    PlaceEditor();
    update();
}

void TTableGrid::SetAlignment(TAlignment alignment) {
    if (alignment == Alignment())
        return;
    FContent.SetAlignment(alignment);
    if (FEditor)
        FEditor->SetAlignment(alignment);
    update();
}

void TTableGrid::SetFontColor(TColor color) {
    FContent.SetFontColor(color);
    PlaceEditor();
    update();
}

void TTableGrid::SetFontName(const QString& name) {
    FContent.SetFontName(name);
    PlaceEditor();
    update();
}

void TTableGrid::SetFontStyle(TFontStyles style) {
    FContent.SetFontStyle(style);
    PlaceEditor();
    update();
}

void TTableGrid::SetLineColor(TColor color) {
    FContent.SetLineColor(color);
    // The editor shows no lines, so only the grid is repainted.
    update();
}

void TTableGrid::SetColor(TColor color) {
    FContent.SetColor(color);
    PlaceEditor();
    update();
}

void TTableGrid::GetContentSize(int32_t& width, int32_t& height) const {
    FContent.GetContentSize(width, height);
}

TTableLayout TTableGrid::ZoomedLayout() const {
    return TTableLayout{FColWidths, FRowHeights, GridLineWidth()};
}

void TTableGrid::SetCurrentCell(int32_t col, int32_t row) {
    MoveCurrent(col, row, false);
}

// The first move sets the anchor at the top-left corner; the second, extending, puts the current
// cell at the bottom-right corner.
void TTableGrid::SetSelection(const TRect& cells) {
    MoveCurrent(cells.Left, cells.Top, false);
    MoveCurrent(cells.Right, cells.Bottom, true);
}

TRect TTableGrid::Selection() const {
    // The selection is normalised, whichever corner the current cell is at.
    return TRect{std::min(FCol, FAnchorCol), std::min(FRow, FAnchorRow), std::max(FCol, FAnchorCol),
                 std::max(FRow, FAnchorRow)};
}

bool TTableGrid::InSelection(int32_t col, int32_t row) const {
    const TRect s = Selection();
    return col >= s.Left && col <= s.Right && row >= s.Top && row <= s.Bottom;
}

void TTableGrid::MoveCurrent(int32_t col, int32_t row, bool extend) {
    // Targets outside the table are clamped, so a move past an edge stays on the edge cell.
    FCol = std::clamp(col, 0, ColCount() - 1);
    FRow = std::clamp(row, 0, RowCount() - 1);
    if (!extend) {
        FAnchorCol = FCol;
        FAnchorRow = FRow;
    }
    if (FEditor) {
        // The editor is reloaded with the new cell's text. Its edits reached the content already
        // through EditorChanged, so nothing is lost.
        FEditor->LoadText(Cell(FCol, FRow));
        PlaceEditor();
        if (FEditor->isVisible())
            ScrollEditorIntoView();
    }
    update();
}

void TTableGrid::MoveCurrentColumn(int32_t delta) {
    // A delta of zero, or one that leads outside the table, does nothing. Moving from column 2 by
    // -1 swaps in column 1, and its width moves with it.
    const int32_t target = FCol + delta;
    if (target < 0 || target >= ColCount() || delta == 0)
        return;
    FContent.MoveColumn(FCol, target);
    MoveSize(FColWidths, FCol, target);
    UpdateSize();
    SetCurrentCell(target, FRow);
}

void TTableGrid::MoveCurrentRow(int32_t delta) {
    const int32_t target = FRow + delta;
    if (target < 0 || target >= RowCount() || delta == 0)
        return;
    FContent.MoveRow(FRow, target);
    MoveSize(FRowHeights, FRow, target);
    UpdateSize();
    SetCurrentCell(FCol, target);
}

QSize TTableGrid::ContentSize() const {
    const TTableLayout layout = ZoomedLayout();
    // An empty table still takes a 10 by 10 pixel area.
    return QSize(std::max(10, TableExtent(layout.ColWidths, layout.LineWidth)),
                 std::max(10, TableExtent(layout.RowHeights, layout.LineWidth)));
}

void TTableGrid::UpdateSize() {
    resize(ContentSize());
    PlaceEditor();
    update();
}

void TTableGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Whatever resizes the widget, such as a layout, it is put back to the size of its table.
    if (size() != ContentSize())
        resize(ContentSize());
}

// The line being dragged, over the table.
void TTableGrid::DrawSizingLine(QPainter& painter) const {
    // The line shows only once a move during a sizing has set FSizingPos.
    if (FSizing == TSizing::None || FSizingPos < 0)
        return;
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    if (FSizing == TSizing::Column)
        painter.drawLine(FSizingPos, 0, FSizingPos, height());
    else
        painter.drawLine(0, FSizingPos, width(), FSizingPos);
}

int32_t TTableGrid::CellStart(const std::vector<int32_t>& sizes, int32_t lineWidth, int32_t index) {
    // The first cell starts after the outer line. With a line width of 1 and sizes 50 and 60,
    // index 2 starts at 1 + 51 + 61 = 113.
    int32_t start = lineWidth;
    for (int32_t i = 0; i < index && i < int32_t(sizes.size()); ++i)
        start += sizes[size_t(i)] + lineWidth;
    return start;
}

// Returns the cell whose trailing line is near p. The outer line before the first cell sizes
// nothing. With a line width of 1 and a first size of 50, that line is at 51 and its band runs
// from 48 to 55.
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

int32_t TTableGrid::CellAt(const std::vector<int32_t>& sizes, int32_t lineWidth, int32_t p) {
    int32_t start = lineWidth;
    for (size_t k = 0; k < sizes.size(); ++k) {
        // Each cell owns its trailing line, so points on a line select the cell before it. Points
        // on the leading outer line, or past the last line, give -1.
        if (p >= start && p < start + sizes[k] + lineWidth)
            return int32_t(k);
        start += sizes[k] + lineWidth;
    }
    return -1;
}

void TTableGrid::paintEvent(QPaintEvent*) {
    RunEventHandler(this, [this] {
        QPainter painter(this);
        TCanvas canvas(painter);
        TTableLook look = Look();
        // The drawn font scales with the zoom and is never smaller than one point.
        look.FontSize = std::max(1, MulDiv(TrueFontSize(), FZoomFactor, 100));
        // Lines never vanish against cells of their own colour.
        if ((look.Color & 0xFFFFFF) == (look.LineColor & 0xFFFFFF))
            look.LineColor = clGray;
        // A range shows its cells highlighted, all but the current one.
        const TTablePainter::TCellSelected selected = [this](int32_t col, int32_t row) {
            // The current cell is left plain because the editor sits over it.
            return (col != FCol || row != FRow) && InSelection(col, row);
        };
        TTablePainter::Draw(
            canvas, TRect{0, 0, width(), height()}, ZoomedLayout(), look,
            [this](int32_t col, int32_t row) { return Cell(col, row); }, selected);
        DrawSizingLine(painter);
    });
}

void TTableGrid::ShowEditor() {
    // The editor is created once, as a child of the grid, and is hidden or shown afterwards
    // without being recreated.
    if (!FEditor) {
        FEditor = new TInplaceEdit(*this);
        FEditor->LoadText(Cell(FCol, FRow));
    }
    PlaceEditor();
    FEditor->show();
    FEditor->setFocus(Qt::OtherFocusReason);
    ScrollEditorIntoView();
}

void TTableGrid::ScrollEditorIntoView() {
    QWidget* surface = parentWidget();
    // Scrolls only when the grid's parent is the viewport of a scroll area. The editor's geometry
    // plus the grid's position gives the cell in viewport pixels.
    auto* area = surface ? qobject_cast<QAbstractScrollArea*>(surface->parentWidget()) : nullptr;
    if (!FEditor || !area || area->viewport() != surface)
        return;
    const QRect cell = FEditor->geometry().translated(pos());
    ScrollToShow(*area->horizontalScrollBar(), cell.left(), cell.right(), surface->width());
    ScrollToShow(*area->verticalScrollBar(), cell.top(), cell.bottom(), surface->height());
}

void TTableGrid::PlaceEditor() {
    if (!FEditor)
        return;
    const TTableLayout layout = ZoomedLayout();
    const int32_t left = CellStart(layout.ColWidths, layout.LineWidth, FCol);
    const int32_t top = CellStart(layout.RowHeights, layout.LineWidth, FRow);
    FEditor->setGeometry(left, top, layout.ColWidths[size_t(FCol)], layout.RowHeights[size_t(FRow)]);
    TFont font;
    font.SetName(FontName());
    font.SetStyle(FontStyle());
    const int32_t points = std::max(1, MulDiv(TrueFontSize(), FZoomFactor, 100));
    // Points become pixels at the screen's vertical DPI: 10 pt at zoom 150 is 15 pt, and that is
    // 20 pixels at 96 DPI.
    FEditor->setFont(font.ToQFont(std::max(1, MulDiv(points, logicalDpiY(), 72))));
    QPalette palette = FEditor->palette();
    const TColor color = Color();
    const TColor fontColor = FontColor();
    palette.setColor(QPalette::Base, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    palette.setColor(QPalette::Text,
                     QColor(GetRValue(fontColor), GetGValue(fontColor), GetBValue(fontColor)));
    FEditor->setPalette(palette);
}

void TTableGrid::EditorChanged(const QString& text) {
    // The editor has already checked the text, so it is stored without further checks.
    FContent.SetCell(FCol, FRow, text);
    if (OnCellEdited)
        OnCellEdited(this);
}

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
        ShowEditor();
    }
}

void TTableGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // While the button is held after a press in a cell, dragging extends the selection cell by
    // cell; points on no cell change nothing.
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
    // The position is only drawn here; the size is taken from the release point.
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
    if (event->button() == Qt::LeftButton)
        FSelecting = false;
    if (FSizing == TSizing::None || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // The position is captured by reference, but the handler runs before it goes out of scope.
    RunEventHandler(this, [&] { EndSizing(FSizing == TSizing::Column ? p.x() : p.y()); });
}

// The new size is the distance from the sized cell's start; a size of 1 or less
// is not taken, but the control and its object are brought up to date anyway.
void TTableGrid::EndSizing(int32_t position) {
    const TSizing sizing = FSizing;
    // The sizing state is cleared first, so the dotted line is gone from the repaint that
    // UpdateSize asks for.
    FSizing = TSizing::None;
    FSizingPos = -1;
    const TTableLayout layout = ZoomedLayout();
    const bool column = sizing == TSizing::Column;
    const std::vector<int32_t>& sizes = column ? layout.ColWidths : layout.RowHeights;
    // A cell starting at 52 released at 132 gets size 80; at zoom 200 that is stored as 40.
    const int32_t size = position - CellStart(sizes, layout.LineWidth, FSizingIndex);
    if (size > 1) {
        // Sized at this zoom: the size at 100 % is taken from it once.
        const int32_t trueSize = std::max(1, MulDiv(size, 100, FZoomFactor));
        if (column)
            FContent.SetColWidth(FSizingIndex, trueSize);
        else
            FContent.SetRowHeight(FSizingIndex, trueSize);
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
        const int32_t step = event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier) ? 1 : -1;
        // The double modulo keeps the index within 0..count-1 in both directions. With 3 columns
        // and 2 rows, Tab at (2,1) wraps to (0,0), and Backtab at (0,0) wraps to (2,1).
        const int32_t index = ((FRow * ColCount() + FCol + step) % count + count) % count;
        SetCurrentCell(index % ColCount(), index / ColCount());
        return;
    }
    // SetCurrentCell clamps the target, so Up on the first row or Right on the last column leaves
    // the current cell where it is.
    if (const std::optional<TPoint> cell = KeyTarget(event.key(), event.modifiers() & Qt::ControlModifier))
        SetCurrentCell(cell->X, cell->Y);
}

// With Ctrl the keys jump across the table: Home and End to its first and last
// cell, Left and Right a page of columns (the control shows every column), and
// Up and Down would scroll rows without moving the current cell.
std::optional<TPoint> TTableGrid::KeyTarget(int key, bool ctrl) const {
    const int32_t lastCol = ColCount() - 1;
    const int32_t lastRow = RowCount() - 1;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With Ctrl, Up and Down give no target, so the current cell does not move.
        if (ctrl)
            return std::nullopt;
        return TPoint{FCol, FRow + (key == Qt::Key_Up ? -1 : 1)};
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

void TTableGrid::keyPressEvent(QKeyEvent* event) {
    // The grid hands every key to GridKey; keys that give no target are dropped there.
    GridKey(*event);
}
