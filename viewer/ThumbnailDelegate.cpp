#include "viewer/ThumbnailDelegate.h"

#include "foundation/dialogs/DragListBox.h"
#include "viewer/PictureRoutines.h"

#include <algorithm>

#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace ombrix {

namespace {

// Room around a cell's picture and name, so that neighbouring pictures do not touch.
constexpr int CellMargin = 4;
// Room above and below a name.
constexpr int NamePadding = 2;

} // namespace

TThumbnailDelegate::TThumbnailDelegate(TCustomDragListBox* list) : QStyledItemDelegate(list), FList(list) {}

void TThumbnailDelegate::SetColumns(int columns) {
    FColumns = std::max(1, columns);
}

int TThumbnailDelegate::RowWidth() const {
    int width = FList->viewport()->width();
    // While its scroll bar is hidden, the list keeps the bar's room free when it
    // fills a row, so that the cells need not flow again when the bar appears.
    const QScrollBar* bar = FList->verticalScrollBar();
    if (!bar->isVisible()) {
        const QStyle* style = FList->style();
        width -= style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        if (style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, FList))
            width -= 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, FList);
    }
    return width;
}

int TThumbnailDelegate::ItemWidth() const {
    // A cell that would reach the row's very end goes to the next row.
    return std::max(2 * CellMargin + 1, (RowWidth() - 1) / FColumns);
}

int TThumbnailDelegate::ItemHeight() const {
    return 2 * CellMargin + CellHeight + NameHeight();
}

int TThumbnailDelegate::CellWidth() const {
    return ItemWidth() - 2 * CellMargin;
}

int TThumbnailDelegate::NameHeight() const {
    return FList->fontMetrics().height() + 2 * NamePadding;
}

QRect TThumbnailDelegate::PictureRect(const QRect& item) {
    return {item.left() + CellMargin, item.top() + CellMargin, std::max(1, item.width() - 2 * CellMargin),
            CellHeight};
}

QRect TThumbnailDelegate::NameRect(const QRect& item) const {
    const QRect picture = PictureRect(item);
    return {picture.left(), picture.bottom() + 1, picture.width(), NameHeight()};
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
    return {ItemWidth(), ItemHeight()};
}

} // namespace ombrix
