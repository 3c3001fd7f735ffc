/*
 * A QTableView bound to a data set. The nested data link passes the data set's events to the grid,
 * which relays them to TDBGridModel and to the delegate; the model reads records through the same
 * link. LayoutColumns turns the configured columns, or every visible field when none are
 * configured, into the model's columns and widths. SyncCurrent moves the view's current cell to
 * the data set's current record, and currentChanged moves the data set when the user picks another
 * row. FSyncing and FLayingOut mark changes the grid makes itself, so that its handlers do not
 * treat them as the user's.
 */
#include "platform/db/controls/DBGrid.h"

#include "platform/db/controls/DBGridDelegate.h"
#include "platform/db/controls/DBMessages.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DataLink.h"
#include "platform/db/core/Field.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Editing, titles, the indicator, resizable columns, both kinds of lines, Tab between cells, a
// question before deleting, and dropping an untouched insert on leaving.
constexpr TDBGridOptions DefaultOptions =
    TDBGridOptions(TDBGridOption::dgEditing | TDBGridOption::dgTitles | TDBGridOption::dgIndicator |
                   TDBGridOption::dgColumnResize | TDBGridOption::dgColLines | TDBGridOption::dgRowLines |
                   TDBGridOption::dgTabs | TDBGridOption::dgConfirmDelete | TDBGridOption::dgCancelOnExit);

// Width of a column whose field the data set does not have.
constexpr int MissingFieldWidth = 64;
// Space above and below a row's text.
constexpr int RowMargin = 4;

} // namespace

// Hands the data set's events to the grid.
class TDBGrid::TGridDataLink : public TDataLink {
public:
    explicit TGridDataLink(TDBGrid* grid) : FGrid(grid) {}

protected:
    void ActiveChanged() override { FGrid->LinkActiveChanged(); }
    void DataSetChanged() override { FGrid->RecordsChanged(); }
    void DataSetScrolled(int) override { FGrid->Scrolled(); }
    void RecordChanged(TField*) override {
        // Only the current record's row is refreshed, with -1 when there is no data set.
        FGrid->FModel->RowChanged(DataSet() != nullptr ? DataSet()->VisibleIndexOfCurrent() : -1);
    }
    void EditingChanged() override { FGrid->FModel->IndicatorChanged(); }
    void LayoutChanged() override { FGrid->LayoutColumns(); }
    // Before a post, a move, a cancel: what the user typed goes into the field.
    void UpdateData() override { FGrid->CommitEditor(); }
    void CheckBrowseMode() override { FGrid->CommitEditor(); }
    // The model drops its field pointers once the data set has freed the fields.
    void FieldsFreed() override { FGrid->FModel->ForgetFields(); }

private:
    TDBGrid* FGrid;
};

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent), FDataLink(std::make_unique<TGridDataLink>(this)),
      FModel(new TDBGridModel(FDataLink.get(), this)), FDelegate(new TDBGridDelegate(this)),
      FOptions(DefaultOptions) {
    setModel(FModel);
    setItemDelegate(FDelegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the one fixed height set by ApplyRowHeight; a minimum of 1 lets
    // SetDefaultRowHeight go that low.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int newSize) {
        RunEventHandler(this, [&] { ColumnResized(column, newSize); });
    });
    // focusChanged exists only on a QApplication, so in a core-only application FocusChanged never
    // runs and dgCancelOnExit has no effect.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        FFocusConnection =
            connect(app, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
                RunEventHandler(this, [&] { FocusChanged(old, now); });
            });
    }
    ApplyOptions();
    ApplyRowHeight();
}

TDBGrid::~TDBGrid() {
    // Disconnected first, so that a focus change during the rest of the destruction cannot call
    // FocusChanged on a grid whose link is gone.
    disconnect(FFocusConnection);
    // The model reads through the link: the view lets go of it before the link goes.
    setModel(nullptr);
    FDataLink.reset();
}

TDataSource* TDBGrid::DataSource() const {
    return FDataLink->DataSource();
}

void TDBGrid::SetDataSource(TDataSource* dataSource) {
    FDataLink->SetDataSource(dataSource);
    // The columns are found by field name in the new data set, so they are laid out again.
    LayoutColumns();
}

TDataSet* TDBGrid::DataSet() const {
    // An inactive link counts as no data set, so every caller sees nullptr until the data set is
    // open.
    return FDataLink->Active() ? FDataLink->DataSet() : nullptr;
}

void TDBGrid::SetColumns(std::vector<TDBGridColumn> columns) {
    FColumns = std::move(columns);
    LayoutColumns();
}

void TDBGrid::AddColumn(const TDBGridColumn& column) {
    FColumns.push_back(column);
    LayoutColumns();
}

void TDBGrid::ClearColumns() {
    FColumns.clear();
    LayoutColumns();
}

int TDBGrid::ShownColumnCount() const {
    return FModel->columnCount();
}

void TDBGrid::SetOptions(TDBGridOptions options) {
    FOptions = options;
    ApplyOptions();
}

void TDBGrid::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    ApplyOptions();
}

void TDBGrid::SetDefaultRowHeight(int height) {
    // Clamped to at least 1; FRowHeightSet keeps a later font change from replacing it.
    FDefaultRowHeight = std::max(1, height);
    FRowHeightSet = true;
    ApplyRowHeight();
}

int TDBGrid::StandardRowHeight() const {
    // A font 16 pixels high gives rows 20 high.
    return fontMetrics().height() + RowMargin;
}

void TDBGrid::CommitEditor() {
    // Only an open editor whose text the user changed is written into its field.
    if (FDelegate->Editor() != nullptr && FDelegate->EditorModified()) {
        commitData(FDelegate->Editor());
        // What wanted the text written (a post, a move) stops: its refusal was shown.
        if (FDelegate->EditorRefused()) {
            Abort();
        }
    }
}

bool TDBGrid::PaintCell(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {
    return false;
}

bool TDBGrid::IsGridKey(const QKeyEvent& event) const {
    // The keypad modifier is dropped, so Ins and Ctrl+Del on the keypad count too.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Insert && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_Delete && modifiers == Qt::ControlModifier);
}

void TDBGrid::GridKey(const QKeyEvent& event) {
    if (!CanEdit()) {
        return;
    }
    // IsGridKey lets through only Insert and Ctrl+Delete, so any other key here is Ctrl+Delete.
    if (event.key() == Qt::Key_Insert) {
        InsertRecord();
    } else {
        DeleteRecord();
    }
}

int TDBGrid::DefaultColumnWidth(const TField& field, const QString& title) const {
    const QFontMetrics metrics = fontMetrics();
    const int average = metrics.averageCharWidth();
    // With DisplayWidth 10 and an average character 7 pixels wide: 70 - 3 + 3 = 70; a wider title
    // widens it, and it is never narrower than one character.
    int width = field.DisplayWidth() * average - average / 2 + 3;
    if (FOptions.testFlag(TDBGridOption::dgTitles)) {
        width = std::max(width, metrics.horizontalAdvance(title) + RowMargin);
    }
    return std::max(width, average);
}

void TDBGrid::LayoutColumns() {
    const TDataSet* dataSet = DataSet();
    std::vector<TDBGridModel::TColumn> shown;
    std::vector<int> widths;
    // FShownSource maps each shown column to its index in FColumns, or -1 for a column made from a
    // field, so that ColumnResized can store a width the user drags.
    FShownSource.clear();
    const auto add = [&](TField* field, const QString& title, int width, bool readOnly, int source) {
        shown.push_back({title, field, readOnly});
        // The column's own positive width wins, then one derived from the field, then 64 for a
        // field the data set lacks.
        widths.push_back(width > 0          ? width
                         : field != nullptr ? DefaultColumnWidth(*field, title)
                                            : MissingFieldWidth);
        FShownSource.push_back(source);
    };
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        const TDBGridColumn& column = FColumns[i];
        if (column.Visible) {
            TField* field = dataSet != nullptr ? dataSet->FindField(column.FieldName) : nullptr;
            // The column's title, else the field's label, else the field name.
            const QString title = !column.Title.isEmpty() ? column.Title
                                  : field != nullptr      ? field->DisplayLabel()
                                                          : column.FieldName;
            add(field, title, column.Width, column.ReadOnly, static_cast<int>(i));
        }
    }
    // Fields are used only when no columns are configured; they get width 0, so their width is
    // derived, and source -1, so a resize is not remembered.
    if (FColumns.empty() && dataSet != nullptr) {
        for (const auto& field : dataSet->Fields()) {
            if (field->Visible()) {
                add(field.get(), field->DisplayLabel(), 0, false, -1);
            }
        }
    }
    // setColumnWidth emits sectionResized; FLayingOut keeps ColumnResized from storing these
    // computed widths in FColumns as if the user had set them.
    FLayingOut = true;
    FModel->SetColumns(std::move(shown));
    for (std::size_t i = 0; i < widths.size(); ++i) {
        setColumnWidth(static_cast<int>(i), widths[i]);
    }
    FLayingOut = false;
    SyncCurrent();
}

void TDBGrid::LinkActiveChanged() {
    LayoutColumns();
}

void TDBGrid::RecordsChanged() {
    FModel->RecordsChanged();
    // An editor holding the user's typing keeps it; an unchanged one is refilled from the new
    // data.
    if (!FDelegate->EditorModified()) {
        FDelegate->RefillEditor();
    }
    SyncCurrent();
}

void TDBGrid::Scrolled() {
    // The indicator column follows the current record.
    FModel->IndicatorChanged();
    SyncCurrent();
}

void TDBGrid::SyncCurrent() {
    const TDataSet* dataSet = DataSet();
    const int row = dataSet != nullptr ? dataSet->VisibleIndexOfCurrent() : -1;
    // Nothing to move to: no data set, the record outside the model's rows, or no columns.
    if (row < 0 || row >= FModel->rowCount() || FModel->columnCount() == 0) {
        return;
    }
    // The column is kept and only the row changes: current cell (2, 3) with the record now at row
    // 5 becomes (5, 3).
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = FModel->index(row, column);
    if (target == currentIndex()) {
        return;
    }
    SetCurrentCell(target);
}

void TDBGrid::SetCurrentCell(const QModelIndex& target) {
    // FSyncing tells currentChanged that this move came from the data set, so it does not move the
    // data set back.
    FSyncing = true;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (FOptions.testFlag(TDBGridOption::dgRowSelect)) {
        flags |= QItemSelectionModel::Rows;
    }
    selectionModel()->setCurrentIndex(target, flags);
    FSyncing = false;
}

// The record of that row becomes current. Leaving the old row posts it (or
// cancels an insert nothing was typed into), which may move records: the record
// is found again by its bookmark.
void TDBGrid::MoveToRow(int row) {
    TDataSet* dataSet = DataSet();
    if (dataSet == nullptr || row == dataSet->VisibleIndexOfCurrent() || row >= dataSet->VisibleCount()) {
        return;
    }
    RunReportingErrors([&] {
        // The bookmark is taken before CheckBrowseMode because posting may reorder records, after
        // which row would name another record.
        const TBookmark target{dataSet->VisibleRecord(row).Serial, dataSet};
        dataSet->CheckBrowseMode();
        // The target may be gone after the post or cancel; the data set then stays where that left
        // it.
        if (dataSet->BookmarkValid(target)) {
            dataSet->GotoBookmark(target);
        }
    });
    // Runs even after an error, so the view shows wherever the data set ended up.
    SyncCurrent();
}

void TDBGrid::ApplyOptions() {
    horizontalHeader()->setVisible(FOptions.testFlag(TDBGridOption::dgTitles));
    verticalHeader()->setVisible(FOptions.testFlag(TDBGridOption::dgIndicator));
    horizontalHeader()->setSectionResizeMode(
        FOptions.testFlag(TDBGridOption::dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    // QTableView draws both kinds of line or neither, so either option turns the grid on.
    setShowGrid(FOptions.testFlag(TDBGridOption::dgColLines) || FOptions.testFlag(TDBGridOption::dgRowLines));
    setTabKeyNavigation(FOptions.testFlag(TDBGridOption::dgTabs));
    const bool rowSelect = FOptions.testFlag(TDBGridOption::dgRowSelect);
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Row selection and the grid's read-only flag both turn editing off.
    const bool editable = FOptions.testFlag(TDBGridOption::dgEditing) && !rowSelect && !FReadOnly;
    FModel->SetEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
}

void TDBGrid::ApplyRowHeight() {
    // Unless set explicitly, the height follows the font.
    if (!FRowHeightSet) {
        FDefaultRowHeight = StandardRowHeight();
    }
    verticalHeader()->setDefaultSectionSize(FDefaultRowHeight);
}

void TDBGrid::ColumnResized(int column, int newSize) {
    // Ignored while the grid sets widths itself and for columns outside the mapping.
    if (FLayingOut || column < 0 || column >= static_cast<int>(FShownSource.size())) {
        return;
    }
    const int source = FShownSource[static_cast<std::size_t>(column)];
    if (source >= 0) {
        FColumns[static_cast<std::size_t>(source)].Width = newSize;
    }
}

void TDBGrid::FocusChanged(QWidget* old, QWidget* now) {
    // now is null when focus leaves the application, which keeps the insert.
    if (!FOptions.testFlag(TDBGridOption::dgCancelOnExit) || now == nullptr) {
        return;
    }
    const auto inside = [this](QWidget* widget) { return widget == this || isAncestorOf(widget); };
    TDataSet* dataSet = DataSet();
    // Only focus moving from inside the grid to outside, with an untouched insert, cancels.
    if (inside(old) && !inside(now) && dataSet != nullptr && dataSet->State() == TDataSetState::dsInsert &&
        !dataSet->Modified()) {
        RunReportingErrors([dataSet] { dataSet->Cancel(); });
    }
}

void TDBGrid::OpenEditorLater() {
    if (!FOptions.testFlag(TDBGridOption::dgAlwaysShowEditor)) {
        return;
    }
    // Deferred until the current event is finished, so the view's current cell and state have
    // settled before edit is called.
    QTimer::singleShot(0, this, [this] { RunEventHandler(this, [this] { OpenEditorNow(); }); });
}

void TDBGrid::OpenEditorNow() {
    const QModelIndex current = currentIndex();
    // Focus inside the grid, as in one of its editors, counts as the grid having it.
    const bool focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
    if (focused && state() != QAbstractItemView::EditingState && current.isValid() &&
        current.flags().testFlag(Qt::ItemIsEditable)) {
        edit(current);
    }
}

bool TDBGrid::CanEdit() const {
    const TDataSet* dataSet = DataSet();
    // Every one of the grid's options, its own read-only flag, the link's read-only flag and the
    // data set must allow a change.
    return dataSet != nullptr && FOptions.testFlag(TDBGridOption::dgEditing) &&
           !FOptions.testFlag(TDBGridOption::dgRowSelect) && !FReadOnly && !FDataLink->ReadOnly() &&
           dataSet->CanModify();
}

void TDBGrid::InsertRecord() {
    TDataSet* dataSet = DataSet();
    RunReportingErrors([dataSet] { dataSet->Insert(); });
}

void TDBGrid::DeleteRecord() {
    TDataSet* dataSet = DataSet();
    // Nothing to delete: an empty data set not inserting. A new record in an empty data set can
    // still be deleted.
    if (dataSet->IsEmpty() && dataSet->State() != TDataSetState::dsInsert) {
        return;
    }
    if (FOptions.testFlag(TDBGridOption::dgConfirmDelete) &&
        !ShowDBMessage(TDBMessageKind::Confirmation, QString::fromLatin1(SDeleteRecordQuestion))) {
        return;
    }
    RunReportingErrors([dataSet] { dataSet->Delete(); });
}

void TDBGrid::AppendAtEnd() {
    TDataSet* dataSet = DataSet();
    // Down on a new record nothing was typed into adds no second one.
    if (dataSet->State() == TDataSetState::dsInsert && !dataSet->Modified()) {
        return;
    }
    RunReportingErrors([dataSet] { dataSet->Append(); });
}

void TDBGrid::CancelRecord() {
    TDataSet* dataSet = DataSet();
    if (dataSet != nullptr && dataSet->State() != TDataSetState::dsBrowse) {
        RunReportingErrors([dataSet] { dataSet->Cancel(); });
    }
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    RunEventHandler(this, [&] {
        // The base writes and closes the editor of the cell being left.
        QTableView::currentChanged(current, previous);
        // A text its field refused keeps its cell current, with the editor open.
        if (previous.isValid() && FDelegate->EditorRefused() && FDelegate->EditorIndex() == previous) {
            // Selects the refused cell again; SetCurrentCell sets FSyncing, so the currentChanged
            // it causes moves no record.
            SetCurrentCell(previous);
            return;
        }
        // Moves made by SyncCurrent, and a cleared current cell, move no record.
        if (FSyncing || !current.isValid()) {
            OpenEditorLater();
            return;
        }
        // Only a change of row moves the record; a move between columns of one row does not.
        if (!previous.isValid() || current.row() != previous.row()) {
            MoveToRow(current.row());
        }
        OpenEditorLater();
    });
}

void TDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    RunEventHandler(this, [&] {
        // A refused text stays in its editor, with the focus, until the user
        // corrects it or takes it back with Esc.
        if (editor == FDelegate->Editor() && FDelegate->EditorRefused() &&
            hint != QAbstractItemDelegate::RevertModelCache) {
            // The focus goes back only to a visible editor in the active window, so that another
            // window does not lose it.
            if (editor->isVisible() && isActiveWindow()) {
                editor->setFocus();
            }
            return;
        }
        // Read before the base closes the editor, while it is still the delegate's.
        const bool modified = editor == FDelegate->Editor() && FDelegate->EditorModified();
        QTableView::closeEditor(editor, hint);
        // Esc in a changed cell takes back the cell's text; in an unchanged one, the record's changes.
        if (hint == QAbstractItemDelegate::RevertModelCache && !modified) {
            CancelRecord();
        }
        OpenEditorLater();
    });
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    RunEventHandler(this, [&] {
        // Ins and Ctrl+Del are handled before the view can treat them as edit keys.
        if (IsGridKey(*event)) {
            GridKey(*event);
            return;
        }
        const TDataSet* dataSet = DataSet();
        // Esc with no editor open cancels the record's changes.
        if (event->key() == Qt::Key_Escape && dataSet != nullptr &&
            dataSet->State() != TDataSetState::dsBrowse) {
            CancelRecord();
            return;
        }
        const bool onLastRow = currentIndex().isValid() && currentIndex().row() == FModel->rowCount() - 1;
        // Down on the last row adds a new record when the grid can edit, instead of the view's
        // move.
        if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && onLastRow && CanEdit()) {
            AppendAtEnd();
            return;
        }
        QTableView::keyPressEvent(event);
    });
}

void TDBGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    OpenEditorLater();
}

void TDBGrid::changeEvent(QEvent* event) {
    RunEventHandler(this, [&] {
        QTableView::changeEvent(event);
        // Both row height and column widths come from font metrics, so both are recomputed.
        if (event->type() == QEvent::FontChange) {
            ApplyRowHeight();
            LayoutColumns();
        }
    });
}
