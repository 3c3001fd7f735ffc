/*
 * Turns a data source's events into the link's virtual notifications and keeps the record window a
 * grid draws. UpdateState follows the source's state into FActive and FEditing, and UpdateWindow
 * shifts FFirst so the cursor stays inside the window. DataEvent runs these before the matching
 * virtual call, so overrides see a current window. DataEvent and DataSourceDestroyed are private
 * and reached from TDataSource as a friend.
 */
#include "platform/db/core/DataLink.h"

#include <algorithm>

// Unregisters so the source sends nothing more to this link once it is gone.
TDataLink::~TDataLink() {
    if (FDataSource != nullptr) {
        FDataSource->RemoveLink(this);
    }
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
    // Setting the same source again returns at once, so the link is not removed and added again.
    if (FDataSource == dataSource) {
        return;
    }
    if (FDataSource != nullptr) {
        FDataSource->RemoveLink(this);
    }
    FDataSource = dataSource;
    if (dataSource != nullptr) {
        dataSource->AddLink(this);
    }
    // Picks up the new source's state; a null source reads as inactive.
    UpdateState();
}

TDataSet* TDataLink::DataSet() const {
    return FDataSource != nullptr ? FDataSource->DataSet() : nullptr;
}

void TDataLink::SetBufferCount(int count) {
    // A count below 1 becomes 1, which keeps the clamp ranges in ActiveRecord and RecordCount
    // non-empty.
    FBufferCount = std::max(count, 1);
    UpdateWindow();
}

// The cursor's visible index minus the window's first, clamped into the window: cursor 7 with
// FFirst 3 gives 4. An inactive link or an empty set answers 0.
int TDataLink::ActiveRecord() const {
    const TDataSet* dataSet = FActive ? DataSet() : nullptr;
    if (dataSet == nullptr || dataSet->VisibleIndexOfCurrent() < 0) {
        return 0;
    }
    return std::clamp(dataSet->VisibleIndexOfCurrent() - FFirst, 0, FBufferCount - 1);
}

int TDataLink::RecordCount() const {
    const TDataSet* dataSet = FActive ? DataSet() : nullptr;
    if (dataSet == nullptr) {
        return 0;
    }
    // Example: 10 visible records, FFirst 8 and BufferCount 5 give 2.
    return std::clamp(dataSet->VisibleCount() - FFirst, 0, FBufferCount);
}

bool TDataLink::Edit() {
    if (!FReadOnly && FDataSource != nullptr) {
        FDataSource->Edit();
    }
    return Editing();
}

void TDataLink::UpdateRecord() {
    // FUpdating makes DataEvent drop the field and record changes that UpdateData causes; it is
    // cleared on both the normal and the throwing path.
    FUpdating = true;
    try {
        UpdateData();
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

void TDataLink::DataSetChanged() {
    RecordChanged(nullptr);
}

void TDataLink::DataSetScrolled(int) {
    DataSetChanged();
}

void TDataLink::LayoutChanged() {
    DataSetChanged();
}

void TDataLink::DataEvent(TDataEvent event, TField* field) {
    // State changes are handled even while inactive, since they are what makes the link active.
    if (event == TDataEvent::deUpdateState) {
        UpdateState();
        return;
    }
    if (!FActive) {
        return;
    }
    switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
        if (!FUpdating) {
            RecordChanged(field);
        }
        break;
    case TDataEvent::deDataSetChange:
        UpdateWindow();
        DataSetChanged();
        break;
    case TDataEvent::deDataSetScroll:
        // UpdateWindow's answer is the scroll distance handed to DataSetScrolled.
        DataSetScrolled(UpdateWindow());
        break;
    case TDataEvent::deLayoutChange:
        UpdateWindow();
        LayoutChanged();
        break;
    case TDataEvent::deUpdateRecord:
        UpdateRecord();
        break;
    case TDataEvent::deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case TDataEvent::deUpdateState:
        break;
    }
}

void TDataLink::UpdateState() {
    const TDataSetState state = FDataSource != nullptr ? FDataSource->State() : TDataSetState::dsInactive;
    const bool active = state != TDataSetState::dsInactive;
    // On a change of activity the window restarts at the top before ActiveChanged runs.
    if (active != FActive) {
        FActive = active;
        FFirst = 0;
        UpdateWindow();
        ActiveChanged();
    }
    const bool editing = state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
    if (editing != FEditing) {
        FEditing = editing;
        EditingChanged();
    }
}

// Drops the pointer without calling RemoveLink and reports the link inactive.
void TDataLink::DataSourceDestroyed() {
    FDataSource = nullptr;
    UpdateState();
}

int TDataLink::UpdateWindow() {
    const TDataSet* dataSet = FActive ? DataSet() : nullptr;
    const int oldFirst = FFirst;
    if (dataSet == nullptr) {
        FFirst = 0;
        return 0;
    }
    const int cursor = dataSet->VisibleIndexOfCurrent();
    // BufferCount 5, FFirst 0, cursor 7: the window moves down to FFirst 3 and answers 3; cursor 1
    // with FFirst 3 moves it up to 1 and answers -2. The clamp below keeps the window full near
    // the end: with 6 visible records FFirst is at most 1.
    if (cursor >= 0 && cursor < FFirst) {
        FFirst = cursor;
    } else if (cursor >= FFirst + FBufferCount) {
        FFirst = cursor - FBufferCount + 1;
    }
    FFirst = std::max(0, std::min(FFirst, dataSet->VisibleCount() - FBufferCount));
    return FFirst - oldFirst;
}
