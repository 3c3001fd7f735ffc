#pragma once

#include "platform/db/controls/DBGrid.h"

// The catalogs' grid. Its column widths count characters of the grid's font,
// its rows can be a multiple of the normal height (RowHeightPercent), and it
// shows the pictures of graphic fields in their cells: at their own size from
// the cell's top left corner, cut off at the cell's edges, never stretched.
class TwwDBGrid : public TDBGrid {
    Q_OBJECT
public:
    explicit TwwDBGrid(QWidget* parent = nullptr);

    // A column of the field, widthInCharacters average characters of the font wide.
    void AddColumn(const QString& fieldName, int widthInCharacters, const QString& title);
    using TDBGrid::AddColumn;
    // Rows are this per cent of the normal row height (100: normal).
    int RowHeightPercent() const { return FRowHeightPercent; }
    void SetRowHeightPercent(int percent);

protected:
    bool PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyRowHeightPercent();

    int FRowHeightPercent = 100;
};
