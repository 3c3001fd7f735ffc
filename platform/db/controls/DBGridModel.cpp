/*
 * Presents the grid's data set as a Qt table model and reads values straight from the set's
 * visible records by row, so the cursor never moves. FRowCount is a cached count that only
 * SetColumns, Reset and RecordsChanged change, so views see a stable size between those calls.
 * Cells are read through ColumnField, which accepts out-of-range columns and null fields. setData
 * writes only to the cursor's row: it checks the text, asks the link to edit, then sets the field.
 * It records in FWriteRefused whether an error was reported, and the delegate reads that after
 * each write.
 */
#include "platform/db/controls/DBGridModel.h"

#include "platform/db/controls/DBGlyphs.h"
#include "platform/db/controls/DBMessages.h"
#include "platform/db/core/DataLink.h"
#include "platform/db/core/Field.h"
#include "platform/db/core/TypedText.h"

// The three indicator icons are made once here and then returned by headerData.
TDBGridModel::TDBGridModel(TDataLink* link, QObject* parent)
    : QAbstractTableModel(parent), FLink(link), FCurrentMark(DBGlyphIcon(TDBGlyph::Next)),
      FEditMark(DBGlyphIcon(TDBGlyph::Editing)), FInsertMark(DBGlyphIcon(TDBGlyph::Inserted)) {}

void TDBGridModel::SetColumns(std::vector<TColumn> columns) {
    // The reset covers both the column swap and the recount, so views drop every cached index.
    beginResetModel();
    FColumns = std::move(columns);
    FRowCount = CurrentCount();
    endResetModel();
}

TField* TDBGridModel::ColumnField(int column) const {
    // Any out-of-range column, including -1 from an invalid index, gives null instead of failing.
    if (column < 0 || column >= static_cast<int>(FColumns.size())) {
        return nullptr;
    }
    return FColumns[static_cast<std::size_t>(column)].Field;
}

void TDBGridModel::SetEditable(bool editable) {
    FEditable = editable;
}

void TDBGridModel::RecordsChanged() {
    // If rows were added or removed, the model resets, since it cannot tell where they went; for
    // example, 10 cached rows against 11 visible records causes a reset.
    if (CurrentCount() != FRowCount) {
        Reset();
        return;
    }
    // With the same count, every cell is announced as changed, and then the indicator column.
    if (FRowCount > 0 && !FColumns.empty()) {
        Q_EMIT dataChanged(index(0, 0), index(FRowCount - 1, columnCount() - 1));
    }
    IndicatorChanged();
}

void TDBGridModel::Reset() {
    beginResetModel();
    FRowCount = CurrentCount();
    endResetModel();
}

void TDBGridModel::RowChanged(int row) {
    // A row outside the cached count is ignored.
    if (row >= 0 && row < FRowCount && !FColumns.empty()) {
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

void TDBGridModel::IndicatorChanged() {
    // With no rows, the range 0 to -1 would be empty, so nothing is emitted.
    if (FRowCount > 0) {
        Q_EMIT headerDataChanged(Qt::Vertical, 0, FRowCount - 1);
    }
}

void TDBGridModel::ForgetFields() {
    // Only the pointers are cleared; titles and read-only flags stay, so cells read as empty until
    // SetColumns runs again.
    for (TColumn& column : FColumns) {
        column.Field = nullptr;
    }
}

TDataSet* TDBGridModel::ActiveDataSet() const {
    return FLink->Active() ? FLink->DataSet() : nullptr;
}

int TDBGridModel::CurrentCount() const {
    const TDataSet* dataSet = ActiveDataSet();
    return dataSet != nullptr ? dataSet->VisibleCount() : 0;
}

TRowIndicator TDBGridModel::Indicator(int row) const {
    const TDataSet* dataSet = ActiveDataSet();
    // Only the cursor's visible row gets a mark; every other row, and every row of an inactive
    // set, gets riNone.
    if (dataSet == nullptr || row != dataSet->VisibleIndexOfCurrent()) {
        return TRowIndicator::riNone;
    }
    // Edit and insert states have their own marks; any other state shows the plain current mark.
    switch (dataSet->State()) {
    case TDataSetState::dsEdit:
        return TRowIndicator::riEdit;
    case TDataSetState::dsInsert:
        return TRowIndicator::riInsert;
    default:
        return TRowIndicator::riCurrent;
    }
}

TFieldValue TDBGridModel::Value(const QModelIndex& index) const {
    const TDataSet* dataSet = ActiveDataSet();
    const TField* field = ColumnField(index.column());
    // The set may have fewer rows than the view knows until the next change.
    if (dataSet == nullptr || field == nullptr || index.row() >= dataSet->VisibleCount()) {
        return TFieldValue();
    }
    const TRecord& record = dataSet->VisibleRecord(index.row());
    // FieldNo is 1-based, so field 3 reads Values[2]; a FieldNo of 0 or less, or one past the
    // record's values, gives a NULL value.
    const auto valueIndex = static_cast<std::size_t>(field->FieldNo() - 1);
    return field->FieldNo() > 0 && valueIndex < record.Values.size() ? record.Values[valueIndex]
                                                                     : TFieldValue();
}

int TDBGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : FRowCount;
}

int TDBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const {
    const TField* field = ColumnField(index.column());
    // An invalid index has column -1, so ColumnField already returns null for it.
    if (!index.isValid() || field == nullptr) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return field->ValueDisplayText(Value(index));
    case Qt::EditRole:
        // The editor is filled with the edit text while the cell shows the display text; both come
        // from the same stored value.
        return field->ValueEditText(Value(index));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(field->Alignment() | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        // A horizontal header offers only a display text, the column's title.
        const bool valid = section >= 0 && section < static_cast<int>(FColumns.size());
        return valid && role == Qt::DisplayRole ? QVariant(FColumns[static_cast<std::size_t>(section)].Title)
                                                : QVariant();
    }
    // A vertical header offers only an icon, chosen by the row's indicator.
    if (role != Qt::DecorationRole) {
        return QVariant();
    }
    switch (Indicator(section)) {
    case TRowIndicator::riCurrent:
        return FCurrentMark;
    case TRowIndicator::riEdit:
        return FEditMark;
    case TRowIndicator::riInsert:
        return FInsertMark;
    case TRowIndicator::riNone:
        break;
    }
    return QVariant();
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const TField* field = ColumnField(index.column());
    // isValid is checked before indexing, because an invalid index has column -1.
    const bool readOnly = index.isValid() && FColumns[static_cast<std::size_t>(index.column())].ReadOnly;
    // A cell is editable only when all of these hold: editing is on, there is a field, the column
    // is not read-only, the field is not a blob, and the field allows changes.
    if (FEditable && field != nullptr && !readOnly && !field->IsBlob() && field->CanModify()) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool TDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Cleared first, so a call that returns early never reports an earlier refusal.
    FWriteRefused = false;
    TDataSet* dataSet = ActiveDataSet();
    TField* field = ColumnField(index.column());
    if (role != Qt::EditRole || dataSet == nullptr || field == nullptr ||
        index.row() != dataSet->VisibleIndexOfCurrent()) {
        return false;
    }
    const QString text = value.toString();
    // A text equal to the field's text counts as written without editing, so the set's state stays
    // as it is.
    if (text == field->Text()) {
        return true;
    }
    bool written = false;
    // RunReportingErrors shows any error and answers false, so a refusal here means an error was
    // reported; an EAbort also counts as refused but shows nothing.
    FWriteRefused = !RunReportingErrors([&] {
        // Refused before the record is put into edit state.
        CheckTypedText(*field, text);
        // Without AutoEdit the set stays in browse state and nothing is written.
        if (FLink->Edit()) {
            field->SetText(text);
            written = true;
        }
    });
    // The result is false both on a refusal and when Edit declines; in the second case
    // FWriteRefused stays false, and the delegate keeps the editor's text modified.
    return written;
}
