#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class TDBGrid;

// Paints and edits the cells of a TDBGrid. An editor's text is written into the
// field only when the user changed it, so that opening and leaving a cell does
// not put the record into edit state. A text the field refuses (with a message)
// stays in the editor, which the grid keeps open. Insert and Ctrl+Delete typed
// into an editor go to the grid, as they do when the grid itself has the focus.
class TDBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDBGridDelegate(TDBGrid* grid);

    // The editor open now, if any.
    QWidget* Editor() const { return FEditor; }
    // Whether the user changed the open editor's text since it was last written or filled.
    bool EditorModified() const;
    // Whether the open editor's text was refused when it was last written and
    // has not been changed since.
    bool EditorRefused() const { return FEditor != nullptr && FRefused; }
    // The cell of the open editor.
    QModelIndex EditorIndex() const { return FEditorIndex; }
    // Fills the open editor from the model again.
    void RefillEditor();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The editor closed is no longer the open one.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TDBGrid* FGrid;
    mutable QPointer<QWidget> FEditor;
    mutable QPersistentModelIndex FEditorIndex;
    mutable bool FRefused = false;
    // A text is being written: the editor losing the focus to the message about
    // it does not leave the cell.
    mutable bool FWriting = false;
};
