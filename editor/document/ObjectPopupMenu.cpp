#include "editor/document/ObjectPopupMenu.h"

#include "editor/document/CardWin.h"

#include <QEvent>
#include <QScopedValueRollback>

namespace brevanto {

TObjectPopupMenu::TObjectPopupMenu(QWidget* parent) : QMenu(parent) {}

void TObjectPopupMenu::PopupFor(TCardForm& form, const QPoint& globalPos) {
    FForm = &form;
    popup(globalPos);
}

TCardForm* TObjectPopupMenu::Form() const {
    return FForm;
}

bool TObjectPopupMenu::event(QEvent* e) {
    const QEvent::Type type = e->type();
    const bool choice = type == QEvent::MouseButtonRelease || type == QEvent::KeyPress;
    // Nested: a command's dialog may send events to the menu while it runs.
    QScopedValueRollback<bool> choosing(FChoosing, FChoosing || choice);
    return QMenu::event(e);
}

} // namespace brevanto
