#pragma once

#include "platform/db/controls/DBGridColumn.h"
#include "platform/db/controls/DBGridModel.h"

#include <memory>
#include <vector>

#include <QFlags>
#include <QTableView>

class QKeyEvent;
class TDataSet;
class TDataSource;
class TDBGridDelegate;
class TField;

enum class TDBGridOption {
    dgEditing = 0x1,          // cells can be edited
    dgAlwaysShowEditor = 0x2, // the current cell is always in edit mode
    dgTitles = 0x4,           // column titles
    dgIndicator = 0x8,        // the indicator column: current, edit and insert marks
    dgColumnResize = 0x10,    // columns can be resized with the mouse
    dgColLines = 0x20,        // lines between columns
    dgRowLines = 0x40,        // lines between rows
    dgTabs = 0x80,            // Tab moves between cells
    dgRowSelect = 0x100,      // whole rows are selected; no editing
    dgConfirmDelete = 0x200,  // Ctrl+Delete asks "Delete record?" first
    dgCancelOnExit = 0x400    // leaving the grid cancels an insert nothing was typed into
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

// A table of the records of a data source's data set: one row per visible
// record, one column per declared column (Columns), or per visible field when
// none are declared. The current row follows the data set's cursor and moves it;
// editing a cell puts the record into edit state and writes the cell's text into
// the field (a text the field refuses stays in the cell's editor, the cell
// current); leaving the row posts it; Esc on an unchanged cell cancels the
// record's changes; Insert inserts a record, Ctrl+Delete deletes one, Down on the
// last row appends one. Errors of these actions are shown (DBMessages) and leave
// the record as the data set keeps it after a failure.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* dataSource);
    TDataSet* DataSet() const;

    const std::vector<TDBGridColumn>& Columns() const { return FColumns; }
    void SetColumns(std::vector<TDBGridColumn> columns);
    void AddColumn(const TDBGridColumn& column);
    void ClearColumns();
    // The columns shown now, as the model has them.
    int ShownColumnCount() const;
    TField* ColumnField(int column) const { return FModel->ColumnField(column); }
    int ColumnWidth(int column) const { return columnWidth(column); }

    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    // Height of every row in pixels; by default the font's line height and a margin.
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int height);
    // The row height a grid with this font has by default.
    int StandardRowHeight() const;

    TDBGridModel* GridModel() const { return FModel; }
    TRowIndicator Indicator(int row) const { return FModel->Indicator(row); }
    // Writes the open editor's changed text into the field. A text the field
    // refuses (the message shown) stays in the editor and raises EAbort, so that
    // the post or move that asked for it stops.
    void CommitEditor();

protected:
    friend class TDBGridDelegate;

    // Paints a cell itself and answers True, or leaves it to the delegate.
    virtual bool PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    // Insert, Ctrl+Delete and Esc: the keys the grid handles also inside an editor.
    bool IsGridKey(const QKeyEvent& event) const;
    void GridKey(const QKeyEvent& event);
    // The width a column of this field has by default.
    int DefaultColumnWidth(const TField& field, const QString& title) const;
    // Builds the shown columns from the declared ones and the data set's fields.
    void LayoutColumns();

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class TGridDataLink;

    void LinkActiveChanged();
    void RecordsChanged();
    void Scrolled();
    // Puts the view's current cell on the data set's cursor.
    void SyncCurrent();
    // Makes target the view's current cell without moving the cursor.
    void SetCurrentCell(const QModelIndex& target);
    void MoveToRow(int row);
    void ApplyOptions();
    void ApplyRowHeight();
    void ColumnResized(int column, int newSize);
    void FocusChanged(QWidget* old, QWidget* now);
    void OpenEditorLater();
    void OpenEditorNow();
    void InsertRecord();
    void DeleteRecord();
    void AppendAtEnd();
    void CancelRecord();
    bool CanEdit() const;

    std::unique_ptr<TGridDataLink> FDataLink;
    TDBGridModel* FModel;
    TDBGridDelegate* FDelegate;
    std::vector<TDBGridColumn> FColumns;
    // Which declared column each shown column is; -1 for a column made for a field.
    std::vector<int> FShownSource;
    TDBGridOptions FOptions;
    bool FReadOnly = false;
    int FDefaultRowHeight = 0;
    bool FRowHeightSet = false;
    // The view's current cell is being put on the cursor.
    bool FSyncing = false;
    bool FLayingOut = false;
    QMetaObject::Connection FFocusConnection;
};
