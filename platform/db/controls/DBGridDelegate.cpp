/*
 * Edits and paints the cells of a TDBGrid, and tracks the one open editor (FEditor, FEditorIndex)
 * and whether its last text was refused. createEditor records the editor and clears the refusal.
 * setModelData writes a line editor's text through the model only when the user changed it, then
 * reads the model's WriteRefused. destroyEditor forgets the editor. eventFilter stops a focus-out
 * from writing again while a write runs or after a refusal, and hands the grid's own keys to the
 * grid. Writing, painting and grid keys run through RunEventHandler with the grid.
 */
#include "platform/db/controls/DBGridDelegate.h"

#include "platform/db/controls/DBGrid.h"
#include "platform/rtl/EventBoundary.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

TDBGridDelegate::TDBGridDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

// Only a line editor can report a change; any other editor, or none, counts as unchanged.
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
    // Kept in mutable members because createEditor is const; the QPointer becomes null by itself
    // when the editor widget is deleted.
    FEditor = editor;
    FEditorIndex = index;
    // A new editor starts with no refusal, whatever the previous one had.
    FRefused = false;
    // A refusal holds for the text refused: typing ends it.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        connect(line, &QLineEdit::textEdited, this, [this] { FRefused = false; });
    }
    return editor;
}

void TDBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    RunEventHandler(FGrid, [&] {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // Editors other than line edits go through the default write every time, changed or not.
        if (line == nullptr) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // FWriting blocks a second write started while the first is still running, such as one
        // caused by the focus moving to a message box.
        if (!line->isModified() || FWriting) {
            return;
        }
        bool written = false;
        {
            // The rollback sets FWriting back to false even when setData throws.
            const QScopedValueRollback<bool> writing(FWriting, true);
            written = model->setData(index, line->text(), Qt::EditRole);
        }
        // Read after each attempt, because the model clears and sets this flag on every setData
        // call.
        FRefused = FGrid->GridModel()->WriteRefused();
        // A refused text stays modified, so that it is tried again and not lost.
        if (written) {
            line->setModified(false);
        }
    });
}

void TDBGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Only the tracked editor clears the state, so destroying an older editor leaves the open
    // one's record alone.
    if (editor == FEditor) {
        FEditor = nullptr;
        FRefused = false;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TDBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    RunEventHandler(FGrid, [&] {
        // The grid paints the cell itself when PaintCell answers true; otherwise the default
        // painting is used.
        if (!FGrid->PaintCell(painter, option, index)) {
            QStyledItemDelegate::paint(painter, option, index);
        }
    });
}

bool TDBGridDelegate::eventFilter(QObject* object, QEvent* event) {
    // The editor losing the focus to the message about its text, or once its
    // text was refused (to another control, or as its window goes), does not
    // write the text again.
    if (event->type() == QEvent::FocusOut && (FWriting || EditorRefused())) {
        // Returning false here skips QStyledItemDelegate's own focus-out handling, which would
        // commit the data and close the editor.
        return false;
    }
    // Grid keys are consumed (true), so the editor never receives them.
    if (event->type() == QEvent::KeyPress && FGrid->IsGridKey(*static_cast<QKeyEvent*>(event))) {
        RunEventHandler(FGrid, [&] { FGrid->GridKey(*static_cast<QKeyEvent*>(event)); });
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
