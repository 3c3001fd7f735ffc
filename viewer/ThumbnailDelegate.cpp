#include "viewer/ThumbnailDelegate.h"

#include "foundation/dialogs/DragListBox.h"
#include "viewer/PictureRoutines.h"

#include <algorithm>

#include <QPainter>

namespace ombrix {

TThumbnailDelegate::TThumbnailDelegate(TCustomDragListBox* list) : QStyledItemDelegate(list), FList(list) {}

int TThumbnailDelegate::CellWidth() const {
    const int clientWidth = FList->viewport()->width();
    return std::max(1, FList->Columns() > 0 ? clientWidth / FList->Columns() : clientWidth);
}

void TThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    if (!OnDrawItem)
        return;
    painter->save();
    OnDrawItem(*painter, index.row(), option.rect, (option.state & QStyle::State_Selected) != 0);
    painter->restore();
}

QSize TThumbnailDelegate::sizeHint(const QStyleOptionViewItem& /*option*/,
                                   const QModelIndex& /*index*/) const {
    return {CellWidth(), CellHeight};
}

} // namespace ombrix
