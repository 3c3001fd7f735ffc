#include "platform/db/controls/DBGridDelegate.h"

#include "platform/db/controls/DBGrid.h"
#include "platform/rtl/EventBoundary.h"

#include <QKeyEvent>
#include <QLineEdit>

TDBGridDelegate::TDBGridDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

bool TDBGridDelegate::EditorModified() const {
    const auto* line = qobject_cast<const QLineEdit*>(FEditor.data());
    return line != nullptr && line->isModified();
}

void TDBGridDelegate::RefillEditor() {
    if (FEditor != nullptr && FEditorIndex.isValid()) {
        setEditorData(FEditor, FEditorIndex);
    }
}

QWidget* TDBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    FEditor = editor;
    FEditorIndex = index;
    return editor;
}

void TDBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    RunEventHandler(FGrid, [&] {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line == nullptr) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // A refused text stays modified, so that it is tried again and not lost.
        if (line->isModified() && model->setData(index, line->text(), Qt::EditRole)) {
            line->setModified(false);
        }
    });
}

void TDBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    RunEventHandler(FGrid, [&] {
        if (!FGrid->PaintCell(painter, option, index)) {
            QStyledItemDelegate::paint(painter, option, index);
        }
    });
}

bool TDBGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && FGrid->IsGridKey(*static_cast<QKeyEvent*>(event))) {
        RunEventHandler(FGrid, [&] { FGrid->GridKey(*static_cast<QKeyEvent*>(event)); });
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
