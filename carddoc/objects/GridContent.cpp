/*
 * Keeps the table's cells in one vector, row after row, where cell (col, row) sits at row × column
 * count + col; the column and row counts are simply the lengths of the width and height vectors.
 * ResizeCells builds a new cell vector for each change of shape and carries over the cells that
 * fit. Changes to the counts, a width, a height or the line width end in FollowContentSize, which
 * copies a new extent into the kept size. MoveColumn and MoveRow reorder cells and sizes together.
 */
#include "carddoc/objects/GridContent.h"

#include "platform/gdi/MulDiv.h"

#include <algorithm>

TGridContent::TGridContent() {
    ResizeCells(4, 4);
}

void TGridContent::ResizeCells(int32_t cols, int32_t rows) {
    // A count below 1 becomes 1 and one above MaxCount becomes MaxCount, so the table is never
    // empty.
    cols = std::clamp(cols, 1, MaxCount);
    rows = std::clamp(rows, 1, MaxCount);
    std::vector<QString> cells(size_t(cols) * size_t(rows));
    // The old cells are read through CellIndex, which takes the column count from FColWidths, so
    // the size vectors are resized only after this copy; going from 4×4 to 3×5, cell (2, 1) moves
    // from index 6 to index 5.
    for (int32_t row = 0; row < std::min(rows, RowCount()); ++row) {
        for (int32_t col = 0; col < std::min(cols, ColCount()); ++col)
            cells[size_t(row) * size_t(cols) + size_t(col)] = std::move(FCells[CellIndex(col, row)]);
    }
    FCells = std::move(cells);
    // Existing sizes keep their values; only added columns or rows get the default size.
    FColWidths.resize(size_t(cols), DefaultColWidth);
    FRowHeights.resize(size_t(rows), DefaultRowHeight);
    FollowContentSize();
}

void TGridContent::SetColCount(int32_t count) {
    ResizeCells(count, RowCount());
}

void TGridContent::SetRowCount(int32_t count) {
    ResizeCells(ColCount(), count);
}

QString TGridContent::Cell(int32_t col, int32_t row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return QString();
    return FCells[CellIndex(col, row)];
}

void TGridContent::SetCell(int32_t col, int32_t row, const QString& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    FCells[CellIndex(col, row)] = text;
}

void TGridContent::SetColWidth(int32_t index, int32_t width) {
    FColWidths.at(size_t(index)) = width;
    FollowContentSize();
}

void TGridContent::SetRowHeight(int32_t index, int32_t height) {
    FRowHeights.at(size_t(index)) = height;
    FollowContentSize();
}

void TGridContent::SetLineWidth(int32_t width) {
    FLineWidth = width;
    FollowContentSize();
}

void TGridContent::MoveColumn(int32_t from, int32_t to) {
    if (from == to)
        return;
    // Within each row the cells between from and to shift one step toward from and the moved cell
    // lands at to: with from 0 and to 2, a row a b c d becomes b c a d.
    const int32_t step = to > from ? 1 : -1;
    for (int32_t row = 0; row < RowCount(); ++row) {
        QString moved = std::move(FCells[CellIndex(from, row)]);
        for (int32_t col = from; col != to; col += step)
            FCells[CellIndex(col, row)] = std::move(FCells[CellIndex(col + step, row)]);
        FCells[CellIndex(to, row)] = std::move(moved);
    }
    MoveSize(FColWidths, from, to);
}

void TGridContent::MoveRow(int32_t from, int32_t to) {
    if (from == to)
        return;
    // A row is one block of ColCount cells, so it is cut out whole and inserted again. The
    // insertion index is taken after the erase: with four rows, from 0 and to 2, the result is
    // rows 1, 2, 0, 3.
    const auto first = FCells.begin() + std::ptrdiff_t(CellIndex(0, from));
    std::vector<QString> moved(std::make_move_iterator(first), std::make_move_iterator(first + ColCount()));
    FCells.erase(first, first + ColCount());
    FCells.insert(FCells.begin() + std::ptrdiff_t(CellIndex(0, to)), std::make_move_iterator(moved.begin()),
                  std::make_move_iterator(moved.end()));
    MoveSize(FRowHeights, from, to);
}

void TGridContent::GetContentSize(int32_t& width, int32_t& height) const {
    width = TableExtent(FColWidths, FLineWidth);
    height = TableExtent(FRowHeights, FLineWidth);
}

void TGridContent::FollowContentSize() {
    int32_t width = 0;
    int32_t height = 0;
    GetContentSize(width, height);
    // Only a change of the table itself replaces the size kept.
    if (width != FContentWidth || height != FContentHeight) {
        FContentWidth = FKeptWidth = width;
        FContentHeight = FKeptHeight = height;
    }
}

TTableLayout TGridContent::ScaledLayout(TPoint dpi, int32_t screenDpi) const {
    // The line width is scaled by the horizontal resolution only, even though it also separates
    // rows.
    return TTableLayout{ScaledSizes(FColWidths, dpi.X, screenDpi), ScaledSizes(FRowHeights, dpi.Y, screenDpi),
                        MulDiv(FLineWidth, dpi.X, screenDpi)};
}

TTableLook TGridContent::Look() const {
    return TTableLook{FColor, FLineColor, FFontName, FFontSize, FFontColor, FFontStyle, FAlignment};
}
