#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class TDBGrid;

// Paints and edits the cells of a TDBGrid. An editor's text is written into the
// field only when the user changed it, so that opening and leaving a cell does
// not put the record into edit state. Insert and Ctrl+Delete typed into an
// editor go to the grid, as they do when the grid itself has the focus.
class TDBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDBGridDelegate(TDBGrid* grid);

    // The editor open now, if any.
    QWidget* Editor() const { return FEditor; }
    // Whether the user changed the open editor's text since it was last written or filled.
    bool EditorModified() const;
    // Fills the open editor from the model again.
    void RefillEditor();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TDBGrid* FGrid;
    mutable QPointer<QWidget> FEditor;
    mutable QPersistentModelIndex FEditorIndex;
};
