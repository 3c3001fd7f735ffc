#pragma once

#include <functional>

#include <QStyledItemDelegate>

class TCustomDragListBox;

namespace ombrix {

// Draws the cells of the file list through the form (owner drawing): every cell is
// CellHeight pixels high and, in a list of columns, a column wide.
class TThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using TDrawItemEvent =
        std::function<void(QPainter& painter, int index, const QRect& rect, bool selected)>;

    explicit TThumbnailDelegate(TCustomDragListBox* list);

    // The width of a cell of the list as it is now.
    int CellWidth() const;

    TDrawItemEvent OnDrawItem;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TCustomDragListBox* FList;
};

} // namespace ombrix
