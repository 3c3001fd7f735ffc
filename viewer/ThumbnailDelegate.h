#pragma once

#include <functional>

#include <QRect>
#include <QStyledItemDelegate>

class TCustomDragListBox;

namespace ombrix {

// Draws the cells of the file list through the form (owner drawing). The cells
// stand in rows of Columns cells that share the list's width. Inside a margin
// each shows its picture, CellWidth wide and CellHeight high, over a line for
// the file's name.
class TThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using TDrawItemEvent =
        std::function<void(QPainter& painter, int index, const QRect& rect, bool selected)>;

    explicit TThumbnailDelegate(TCustomDragListBox* list);

    // The number of cells in a row (at least 1).
    int Columns() const { return FColumns; }
    void SetColumns(int columns);
    // The size of a whole cell as it is now.
    int ItemWidth() const;
    int ItemHeight() const;
    // The width of a cell's picture as it is now.
    int CellWidth() const;
    // The height of the name line under the picture, in the list's font.
    int NameHeight() const;
    // Where a cell at item shows its picture (CellHeight high) and its name.
    static QRect PictureRect(const QRect& item);
    QRect NameRect(const QRect& item) const;

    TDrawItemEvent OnDrawItem;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The width the list fills a row of cells in.
    int RowWidth() const;

    TCustomDragListBox* FList;
    int FColumns = 1;
};

} // namespace ombrix
