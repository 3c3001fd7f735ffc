#pragma once

#include "platform/db/core/DataSet.h"
#include "platform/db/core/DataSource.h"

#include <QPointer>

class TField;

// The tie of one data-aware control to a data source. The link hears every
// change of the data set and turns it into the virtual calls below. It keeps a
// window of BufferCount visible records around the cursor, as a grid needs.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    // Cleared when the data source is destroyed.
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* dataSource);
    TDataSet* DataSet() const;
    // The source is enabled and its data set open.
    bool Active() const { return FActive; }
    // The data set is in edit or insert state.
    virtual bool Editing() const { return FEditing; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }

    // The record window: its first record is the top visible index FFirst, kept so
    // that the cursor lies inside [FFirst, FFirst + BufferCount).
    int BufferCount() const { return FBufferCount; }
    void SetBufferCount(int count);
    // The cursor's place in the window.
    int ActiveRecord() const;
    // Records in the window: min(BufferCount, visible records - the window's first).
    int RecordCount() const;

    // Puts the data set into edit state when the link may (not read-only, the
    // source's AutoEdit) and answers Editing.
    virtual bool Edit();
    // Lets the control write its pending text (UpdateData); the field changes
    // this causes are not echoed back through RecordChanged.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    // By default: RecordChanged(null).
    virtual void DataSetChanged();
    // distance: how far the window's first record moved. By default: DataSetChanged.
    virtual void DataSetScrolled(int distance);
    virtual void RecordChanged(TField* field) {}
    virtual void EditingChanged() {}
    // By default: DataSetChanged.
    virtual void LayoutChanged();
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}
    // The data set freed the fields (closed) while its controls were disabled: a
    // link must drop every pointer to them now; LayoutChanged follows at
    // EnableControls.
    virtual void FieldsFreed() {}

private:
    friend class TDataSource;

    void DataEvent(TDataEvent event, TField* field);
    void UpdateState();
    void DataSourceDestroyed();
    // Moves the window so that it holds the cursor; answers how far it moved.
    int UpdateWindow();

    QPointer<TDataSource> FDataSource;
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FUpdating = false;
    int FBufferCount = 1;
    int FFirst = 0;
};
