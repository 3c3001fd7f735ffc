#pragma once

#include "platform/db/core/FieldValue.h"

#include <vector>

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

class TDataLink;
class TDataSet;
class TField;

// What the indicator column shows for a row.
enum class TRowIndicator { riNone, riCurrent, riEdit, riInsert };

// The rows and columns of a TDBGrid: one row per visible record of the link's
// data set (the record being inserted included), one column per shown column.
// It reads the records without moving the cursor. Its row count changes only
// when the grid says so (RecordsChanged, Reset), so that a view never asks for a
// row the set no longer has while the set's controls are disabled.
class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct TColumn {
        QString Title;
        // Null when the data set has no such field.
        TField* Field = nullptr;
        bool ReadOnly = false;
    };

    TDBGridModel(TDataLink* link, QObject* parent);

    void SetColumns(std::vector<TColumn> columns);
    const std::vector<TColumn>& Columns() const { return FColumns; }
    TField* ColumnField(int column) const;
    // Cells can be edited (the grid's editing option and not read-only).
    void SetEditable(bool editable);

    // The set's records changed: the rows are read again.
    void RecordsChanged();
    void Reset();
    // The values of one row changed.
    void RowChanged(int row);
    // The cursor or the set's state changed.
    void IndicatorChanged();
    // The data set freed its fields: nothing may point at them any more.
    void ForgetFields();

    TRowIndicator Indicator(int row) const;
    // The stored value of a cell; NULL when there is none.
    TFieldValue Value(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the text into the field of the current record, putting the set into
    // edit state; only the cursor's row can be written. An error is shown; so is a
    // text with letters the table cannot store, which is not written.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Whether the last setData was refused with a message.
    bool WriteRefused() const { return FWriteRefused; }

private:
    // The link's data set while it is active; null otherwise.
    TDataSet* ActiveDataSet() const;
    int CurrentCount() const;

    TDataLink* FLink;
    // The indicator's marks: current, edit, insert.
    QIcon FCurrentMark;
    QIcon FEditMark;
    QIcon FInsertMark;
    std::vector<TColumn> FColumns;
    int FRowCount = 0;
    bool FEditable = false;
    bool FWriteRefused = false;
};
