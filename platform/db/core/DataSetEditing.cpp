/*
 * Implements TDataSet's record editing around one edit buffer, FBuffer: Edit copies the current
 * record into it, Insert and Append start it empty, Post writes it back into FRecords, and Cancel
 * drops it. FRecords holds every record in storage order. FView holds the storage indexes of the
 * visible records in ascending order, and FCursor is a position in FView, not a storage index.
 * CheckBrowseMode posts or cancels a pending edit before an operation that needs browse state.
 * Post, Cancel and Delete end in dsBrowse and send deDataSetChange; when record positions shift,
 * FSerialIndex is extended or marked invalid.
 */
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/DataSet.h"
#include "platform/rtl/Format.h"

#include <algorithm>

// The editing half of TDataSet: the edit buffer, Post, Cancel and Delete.

void TDataSet::CheckCanModify() const {
    // CheckCanModify runs before Edit, BeginInsert and Delete change anything, so a read-only set
    // raises SDataSetReadOnly and keeps its state.
    if (!CanModify()) {
        throw EDatabaseError(QString::fromLatin1(SDataSetReadOnly));
    }
}

void TDataSet::Edit() {
    CheckActive();
    // A second Edit while already editing keeps the buffer and its changes.
    if (Editing()) {
        return;
    }
    // An empty view has no record to copy, so Edit starts an insert instead.
    if (FView.empty()) {
        Insert();
        return;
    }
    CheckCanModify();
    // InternalEdit may read the table again, so the view is checked a second time below.
    InternalEdit();
    if (FView.empty()) {
        // The table was read again and has no records left.
        Insert();
        return;
    }
    // The buffer is a copy, so the stored record stays unchanged until Post and Cancel only has to
    // drop the copy. FModified starts false, so CheckBrowseMode cancels an untouched edit rather
    // than posting it.
    FBuffer = FRecords[static_cast<std::size_t>(RecordIndexAt(FCursor))];
    FModified = false;
    SetState(TDataSetState::dsEdit);
}

void TDataSet::Insert() {
    BeginInsert(false);
}

void TDataSet::Append() {
    BeginInsert(true);
}

void TDataSet::BeginInsert(bool append) {
    CheckActive();
    CheckCanModify();
    // A pending edit is posted or cancelled first, which frees the buffer for the new record.
    CheckBrowseMode();
    InternalInsert();
    // Cancel uses this to put the cursor back if the insert is abandoned.
    FCursorBeforeInsert = FCursor;
    FBuffer = TRecord();
    // Each new record takes the next serial, which becomes its key in FSerialIndex once posted.
    FBuffer.Serial = FNextSerial++;
    // There is one value slot per field definition, so field number N reads Values[N-1].
    FBuffer.Values.resize(static_cast<std::size_t>(FFieldDefs.Count()));
    FModified = false;
    // The new record is not in FView until Post. Append puts the cursor one past the last visible
    // row; with 3 rows it becomes 3. Insert keeps the cursor's row, and the -1 of an empty view
    // becomes 0.
    FCursor = append ? static_cast<int>(FView.size()) : std::max(FCursor, 0);
    FBof = false;
    FEof = false;
    SetState(TDataSetState::dsInsert);
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::UpdateRecord() {
    if (!Editing()) {
        throw EDatabaseError(QString::fromLatin1(SNotEditing));
    }
    // deUpdateRecord gives listeners, such as a data source's OnUpdateData, the chance to write
    // pending values into the buffer.
    DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (Editing()) {
        // Pending values are written before FModified is tested, because writing them may mark the
        // buffer modified.
        UpdateRecord();
        if (FModified) {
            Post();
        } else {
            Cancel();
        }
    }
}

void TDataSet::Post() {
    CheckActive();
    if (!Editing()) {
        throw EDatabaseError(QString::fromLatin1(SNotEditing));
    }
    DataEvent(TDataEvent::deUpdateRecord);
    // The required check comes before InternalPost, so a missing value raises while the buffer and
    // the edit state are still intact.
    CheckRequiredFields();
    // The state is read here because it becomes dsBrowse below.
    const bool inserting = FState == TDataSetState::dsInsert;
    InternalPost(FBuffer, inserting);
    PlacePostedRecord(inserting);
    // PlacePostedRecord moved the buffer out, so it is reset to an empty record.
    FBuffer = TRecord();
    FModified = false;
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::CheckRequiredFields() const {
    // Most sets have no required field: then each definition is asked alone.
    const bool fieldsRequired =
        std::any_of(FFields.begin(), FFields.end(), [](const auto& field) { return field->Required(); });
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        const TFieldDef& def = FFieldDefs.Items(i);
        bool required = def.Required();
        // A definition counts as required when it is marked so itself or when any field with the
        // same FieldNo is. The scan stops at the first such field.
        for (auto field = FFields.begin(); fieldsRequired && !required && field != FFields.end(); ++field) {
            required = (*field)->FieldNo() == def.FieldNo() && (*field)->Required();
        }
        // FieldNo is 1-based. A definition whose slot lies beyond the buffer is skipped, and
        // ftAutoInc definitions are never reported. For example, a required definition with
        // FieldNo 3 and a null Values[2] raises SFieldRequired with that definition's name.
        const auto index = static_cast<std::size_t>(def.FieldNo() - 1);
        if (required && def.DataType() != TFieldType::ftAutoInc && index < FBuffer.Values.size() &&
            FBuffer.Values[index].IsNull()) {
            throw EDatabaseError(Format(SFieldRequired, {def.Name()}));
        }
    }
}

void TDataSet::PlacePostedRecord(bool inserting) {
    const int size = static_cast<int>(FRecords.size());
    // -1 marks a new record. RecordIndexAfterPost chooses the storage place, and the clamps below
    // keep it in range.
    const int oldIndex = inserting ? -1 : RecordIndexAt(FCursor);
    const uint64_t serial = FBuffer.Serial;
    int newIndex = RecordIndexAfterPost(FBuffer, oldIndex);
    if (inserting) {
        newIndex = std::clamp(newIndex, 0, size);
        FRecords.insert(FRecords.begin() + newIndex, std::move(FBuffer));
        // Inserting before the end shifts the later records, so every view index at or past
        // newIndex grows by one and the serial index is invalidated; {0,2,5} with newIndex 2
        // becomes {0,3,6}. Appending at the end leaves the other indexes valid, so only the new
        // serial is added.
        if (newIndex < size) {
            for (int& index : FView) {
                index += index >= newIndex ? 1 : 0;
            }
            FSerialIndexValid = false;
        } else if (FSerialIndexValid) {
            FSerialIndex.emplace(serial, newIndex);
        }
    } else {
        newIndex = std::clamp(newIndex, 0, size - 1);
        const auto at = [this](int index) { return FRecords.begin() + index; };
        *at(oldIndex) = std::move(FBuffer);
        if (newIndex < oldIndex) {
            // Moving the record left: with oldIndex 5 and newIndex 2, the range [2,6) rotates so
            // record 5 lands at 2 and records 2 to 4 move to 3 to 5.
            std::rotate(at(newIndex), at(oldIndex), at(oldIndex + 1));
        } else if (newIndex > oldIndex) {
            // Moving the record right: with oldIndex 2 and newIndex 5, the range [2,6) rotates
            // around 3 so record 2 lands at 5 and the others move down by one.
            std::rotate(at(oldIndex), at(oldIndex + 1), at(newIndex + 1));
        }
        if (newIndex != oldIndex) {
            FSerialIndexValid = false;
            // A move shifts storage indexes that FView holds, so the view is rebuilt.
            RebuildView();
        }
    }
    // Only the posted record is filtered again.
    const bool visible = IsVisible(FRecords[static_cast<std::size_t>(newIndex)]);
    // The binary search relies on FView being sorted. It finds either the record's entry or the
    // place where that entry belongs.
    const auto place = std::lower_bound(FView.begin(), FView.end(), newIndex);
    const bool present = place != FView.end() && *place == newIndex;
    if (visible && !present) {
        FView.insert(place, newIndex);
    } else if (!visible && present) {
        FView.erase(place);
    }
    // The cursor stays on the record, or goes to the next visible one (the
    // prior one at the end) when the record left the view.
    FCursor = FView.empty() ? -1 : std::min(VisiblePlace(newIndex), static_cast<int>(FView.size()) - 1);
    ResetFlags();
}

void TDataSet::Cancel() {
    CheckActive();
    // Cancel outside an edit does nothing and raises no error, unlike Post.
    if (!Editing()) {
        return;
    }
    DataEvent(TDataEvent::deCheckBrowseMode);
    // Only an insert moves the cursor back, because an edit's cursor never left its record. It
    // returns to FCursorBeforeInsert, clamped to the current view; 4 with 3 visible rows gives 2.
    if (FState == TDataSetState::dsInsert) {
        FCursor = FView.empty() ? -1 : std::clamp(FCursorBeforeInsert, 0, static_cast<int>(FView.size()) - 1);
    }
    FBuffer = TRecord();
    FModified = false;
    SetState(TDataSetState::dsBrowse);
    ResetFlags();
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::Delete() {
    CheckActive();
    // An unposted insert is not yet in FRecords, so deleting it only cancels it.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (FView.empty()) {
        throw EDatabaseError(QString::fromLatin1(SDataSetEmpty));
    }
    CheckCanModify();
    DataEvent(TDataEvent::deCheckBrowseMode);
    InternalEdit();
    // InternalEdit may read the table again and leave it empty, so the view is checked again.
    if (FView.empty()) {
        throw EDatabaseError(QString::fromLatin1(SDataSetEmpty));
    }
    const int recordIndex = RecordIndexAt(FCursor);
    InternalDelete(FRecords[static_cast<std::size_t>(recordIndex)]);
    FRecords.erase(FRecords.begin() + recordIndex);
    // The view entry is removed, and storage indexes above the deleted record drop by one; {1,4,6}
    // with the cursor at 1 becomes {1,5}.
    FView.erase(FView.begin() + FCursor);
    for (int& index : FView) {
        index -= index > recordIndex ? 1 : 0;
    }
    FSerialIndexValid = false;
    FBuffer = TRecord();
    FModified = false;
    // The cursor keeps its position, which now holds the next record, or moves to the last row
    // when the deleted record was last.
    FCursor = FView.empty() ? -1 : std::min(FCursor, static_cast<int>(FView.size()) - 1);
    SetState(TDataSetState::dsBrowse);
    ResetFlags();
    DataEvent(TDataEvent::deDataSetChange);
}

int TDataSet::RecordIndexAfterPost(const TRecord&, int oldIndex) const {
    // New records go to the end of storage and edited records keep their place. The record
    // argument is not used.
    return oldIndex < 0 ? static_cast<int>(FRecords.size()) : oldIndex;
}
