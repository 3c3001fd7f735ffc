#include "catalogs/common/CellToolTips.h"

#include "platform/rtl/EventBoundary.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace catalogs {

TCellToolTips::TCellToolTips(QAbstractItemView* view)
    : QObject(view), FView(view), FViewport(view->viewport()) {
    FViewport->installEventFilter(this);
}

QString TCellToolTips::ToolTipAt(const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QAbstractItemDelegate* delegate = FView->itemDelegateForIndex(index);
    if (text.isEmpty() || delegate == nullptr) {
        return {};
    }
    QStyleOptionViewItem option;
    option.initFrom(FView->viewport());
    option.font = FView->font();
    option.rect = FView->visualRect(index);
    // What shows of the cell: a list's cell may reach beyond the list's edge.
    const QRect shown = option.rect.intersected(FView->viewport()->rect());
    // The delegate measures the cell's text as it draws it (its own font, its margins).
    return delegate->sizeHint(option, index).width() > shown.width() ? text : QString();
}

bool TCellToolTips::eventFilter(QObject* watched, QEvent* event) {
    // The view may be going: only the event and the pointers are looked at first.
    if (event->type() != QEvent::ToolTip || watched != FViewport) {
        return QObject::eventFilter(watched, event);
    }
    RunEventHandler(FView, [this, event] {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = FView->indexAt(help->pos());
        const QString tip = ToolTipAt(index);
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, FView->viewport(), FView->visualRect(index));
        }
    });
    return true;
}

} // namespace catalogs
