/*
 * Holds a descendant's records in memory and serves them through a filtered view with a cursor.
 * FRecords keeps table order, FView lists the indexes of the visible records in ascending order,
 * and FCursor is a position in FView; serial numbers tie bookmarks and the cursor to records
 * across reloads. Open needs InternalOpen to supply field definitions and records before fields
 * and filter are bound. Every change reaches data sources through DataEvent, which, while controls
 * are disabled, only notes the change for EnableControls to report.
 */
#include "platform/db/core/DataSet.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/core/Filter.h"
#include "platform/db/core/FilterNode.h"
#include "platform/rtl/Format.h"

#include <algorithm>

TDataSet::TDataSet(QObject* parent) : QObject(parent), FFieldDefs(this) {}

TDataSet::~TDataSet() {
    // A descendant has closed the set in its own destructor; here the data
    // sources only learn that it is gone.
    const std::vector<TDataSource*> sources = FDataSources;
    for (TDataSource* source : sources) {
        source->DataSetDestroyed();
    }
}

// State ---------------------------------------------------------------------

void TDataSet::Open() {
    if (Active()) {
        return;
    }
    // Cleared first because InternalOpen hands its records to SetRecords, which on an inactive set
    // only stores them and assigns serials.
    ClearRecords();
    InternalOpen();
    try {
        BindFields();
        FFilter = BindFilter(FFilterNode.get(), FFilterOptions);
    } catch (...) {
        InternalClose();
        UnbindFields();
        ClearRecords();
        throw;
    }
    // The view is built only now, since IsVisible needs the bound filter; a non-empty set opens on
    // its first record with Bof set and Eof clear, and the state change comes last so links see a
    // complete set.
    RebuildView();
    FCursor = FView.empty() ? -1 : 0;
    ResetFlags();
    FBof = true;
    SetState(TDataSetState::dsBrowse);
}

void TDataSet::Close() {
    if (!Active()) {
        return;
    }
    // The buffer is dropped and the state goes inactive before InternalClose, so with controls
    // enabled the links have heard of the close before UnbindFields frees the default fields.
    FBuffer = TRecord();
    FModified = false;
    SetState(TDataSetState::dsInactive);
    const auto cleanUp = [this] {
        ClearRecords();
        FFilter.reset();
        UnbindFields();
    };
    // Records, filter and default fields are freed whether or not InternalClose throws.
    try {
        InternalClose();
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}

void TDataSet::SetActive(bool active) {
    if (active) {
        Open();
    } else {
        Close();
    }
}

void TDataSet::CheckActive() const {
    if (!Active()) {
        throw EDatabaseError(QString::fromLatin1(SDataSetClosed));
    }
}

void TDataSet::CheckInactive() const {
    if (Active()) {
        throw EDatabaseError(QString::fromLatin1(SDataSetOpen));
    }
}

void TDataSet::SetState(TDataSetState state) {
    if (FState != state) {
        FState = state;
        DataEvent(TDataEvent::deUpdateState);
    }
}

void TDataSet::Refresh() {
    // A pending edit is posted or cancelled first; FRefreshing stops SetRecords from sending its
    // own deDataSetChange, so links hear one after the reload and none when it throws.
    CheckBrowseMode();
    FRefreshing = true;
    try {
        InternalRefresh();
    } catch (...) {
        FRefreshing = false;
        throw;
    }
    FRefreshing = false;
    DataEvent(TDataEvent::deDataSetChange);
}

// Fields --------------------------------------------------------------------

TField* TDataSet::FieldByName(const QString& fieldName) const {
    return FFields.FieldByName(fieldName);
}

QStringList TDataSet::GetFieldNames() {
    QStringList names;
    // Existing fields win; otherwise a closed set reads its definitions first, while an open set
    // without fields lists the definitions it has.
    if (FieldCount() > 0) {
        for (const auto& field : FFields) {
            names.append(field->FieldName());
        }
        return names;
    }
    if (!Active()) {
        FFieldDefs.Update();
    }
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        names.append(FFieldDefs.Items(i).Name());
    }
    return names;
}

void TDataSet::AdoptField(std::unique_ptr<TField> field, const QString& fieldName, int size) {
    // Only on a closed set; a name already taken raises, and a size of 0 or less keeps the field's
    // own size.
    CheckInactive();
    if (FFields.FindField(fieldName) != nullptr) {
        throw EDatabaseError(Format(SDuplicateFieldName, {fieldName}));
    }
    field->FFieldName = fieldName;
    if (size > 0) {
        field->FSize = size;
    }
    field->FDataSet = this;
    field->FPersistent = true;
    FFields.Add(std::move(field));
}

void TDataSet::BindFields() {
    // With no persistent field every definition gets a default field (a null from CreateField
    // skips it); with any, only the declared fields exist and each must match a definition by name
    // and type, taking its field number and size.
    const bool persistent =
        std::any_of(FFields.begin(), FFields.end(), [](const auto& field) { return field->FPersistent; });
    if (!persistent) {
        for (int i = 0; i < FFieldDefs.Count(); ++i) {
            const TFieldDef& def = FFieldDefs.Items(i);
            std::unique_ptr<TField> field = def.CreateField();
            if (field == nullptr) {
                continue;
            }
            field->FFieldName = def.Name();
            field->FDataSet = this;
            field->FFieldNo = def.FieldNo();
            field->FRequired = def.Required();
            FFields.Add(std::move(field));
        }
        return;
    }
    for (const auto& field : FFields) {
        const int index = FFieldDefs.IndexOf(field->FieldName());
        if (index < 0) {
            throw EDatabaseError(Format(SFieldNotFound, {field->FieldName()}));
        }
        const TFieldDef& def = FFieldDefs.Items(index);
        if (def.DataType() != field->DataType()) {
            throw EDatabaseError(
                Format(SFieldTypeMismatch, {field->FieldName(), FieldTypeName(field->DataType()),
                                            FieldTypeName(def.DataType())}));
        }
        field->FFieldNo = def.FieldNo();
        field->FSize = def.Size();
        // A field declared required stays required even when the definition is not.
        field->FRequired = field->FRequired || def.Required();
    }
}

void TDataSet::UnbindFields() {
    const bool hadDefaultFields =
        std::any_of(FFields.begin(), FFields.end(), [](const auto& field) { return !field->FPersistent; });
    // With controls enabled the links already heard the state change from Close; only while
    // disabled must they be told before default fields go.
    if (hadDefaultFields && ControlsDisabled()) {
        // The links have not heard of the close: they must let go of the
        // fields before these are freed.
        FFieldsFreedWhileDisabled = true;
        const std::vector<TDataSource*> sources = FDataSources;
        for (TDataSource* source : sources) {
            source->FieldsFreed();
        }
    }
    // Persistent fields survive with field number 0, so GetFieldData answers an empty value for
    // them until the next Open.
    FFields.RemoveUnless([](const TField& field) { return field.FPersistent; });
    for (const auto& field : FFields) {
        field->FFieldNo = 0;
    }
}

TFieldValue TDataSet::GetFieldData(const TField& field) const {
    const int fieldNo = field.FieldNo();
    // Field numbers are 1-based: FieldNo 3 reads Values[2]. An inactive set, an unbound field, no
    // current record or a number past the record's values give an empty value.
    const TRecord* record = Active() && fieldNo > 0 ? CurrentRecord() : nullptr;
    if (record == nullptr || fieldNo > static_cast<int>(record->Values.size())) {
        return TFieldValue();
    }
    return record->Values.Value(static_cast<std::size_t>(fieldNo - 1));
}

void TDataSet::SetFieldData(TField& field, const TFieldValue& value) {
    if (!Editing()) {
        throw EDatabaseError(QString::fromLatin1(SNotEditing));
    }
    const int fieldNo = field.FieldNo();
    if (field.ReadOnly() || fieldNo <= 0 || fieldNo > static_cast<int>(FBuffer.Values.size())) {
        throw EDatabaseError(Format(SFieldReadOnly, {field.FieldName()}));
    }
    // Only the edit buffer changes here.
    FBuffer.Values[static_cast<std::size_t>(fieldNo - 1)] = value;
    FModified = true;
    DataEvent(TDataEvent::deFieldChange, &field);
}

void TDataSet::FieldLayoutChanged() {
    if (Active()) {
        DataEvent(TDataEvent::deLayoutChange);
    }
}

// Records and cursor ------------------------------------------------------------

void TDataSet::SetRecords(std::vector<TRecord> records) {
    std::unordered_map<uint64_t, uint64_t> serialOfPlace;
    uint64_t currentSerial = 0;
    if (Active()) {
        for (const TRecord& record : FRecords) {
            if (record.Place != 0) {
                serialOfPlace.emplace(record.Place, record.Serial);
            }
        }
        const TRecord* current = CurrentRecord();
        currentSerial = current != nullptr ? current->Serial : 0;
    }
    for (TRecord& record : records) {
        // Serials carry over by Place: a former record with Place 40 and Serial 7 gives a new
        // serial-less record with Place 40 the Serial 7; Place 0 or an unknown Place takes
        // FNextSerial, and a record arriving with a serial raises FNextSerial past it.
        if (record.Serial == 0) {
            const auto found = record.Place != 0 ? serialOfPlace.find(record.Place) : serialOfPlace.end();
            record.Serial = found != serialOfPlace.end() ? found->second : FNextSerial++;
        } else {
            FNextSerial = std::max(FNextSerial, record.Serial + 1);
        }
    }
    FRecords = std::move(records);
    FSerialIndexValid = false;
    if (!Active()) {
        return;
    }
    RebuildView();
    const int index = currentSerial != 0 ? FindSerial(currentSerial) : -1;
    // The cursor follows its record while it is still visible, else keeps its index, cut to the
    // last visible one: cursor 6 over 5 visible records becomes 4.
    int place =
        index >= 0 && IsVisible(FRecords[static_cast<std::size_t>(index)]) ? VisiblePlace(index) : FCursor;
    place = std::min(place, static_cast<int>(FView.size()) - 1);
    FCursor = FView.empty() ? -1 : std::max(place, 0);
    // While inserting, an empty view still gives the new record place 0 instead of -1.
    if (FState == TDataSetState::dsInsert) {
        FCursor = std::clamp(FCursor, 0, static_cast<int>(FView.size()));
    }
    ResetFlags();
    if (!FRefreshing) {
        DataEvent(TDataEvent::deDataSetChange);
    }
}

void TDataSet::ClearRecords() {
    FRecords.clear();
    FView.clear();
    FSerialIndex.clear();
    FSerialIndexValid = false;
    FCursor = -1;
    FBof = true;
    FEof = true;
}

// While editing, the buffer stands for the current record.
const TRecord* TDataSet::CurrentRecord() const {
    if (Editing()) {
        return &FBuffer;
    }
    return FCursor >= 0 ? &FRecords[static_cast<std::size_t>(RecordIndexAt(FCursor))] : nullptr;
}

// Binary search on the ascending view: with FView {0, 2, 5}, record 5 gives 2, and a hidden record
// 3 also gives 2, the place it would take.
int TDataSet::VisiblePlace(int recordIndex) const {
    return static_cast<int>(std::lower_bound(FView.begin(), FView.end(), recordIndex) - FView.begin());
}

bool TDataSet::IsVisible(const TRecord& record) const {
    // With Filtered off or no filter bound every record is visible.
    return !FFiltered || FFilter == nullptr || FFilter->Matches(record);
}

void TDataSet::RebuildView() {
    FView.clear();
    for (std::size_t i = 0; i < FRecords.size(); ++i) {
        if (IsVisible(FRecords[i])) {
            FView.push_back(static_cast<int>(i));
        }
    }
}

void TDataSet::ResetFlags() {
    const bool empty = VisibleCount() == 0;
    FBof = empty;
    FEof = empty;
}

int TDataSet::RecordCount() const {
    CheckActive();
    return static_cast<int>(FView.size());
}

int TDataSet::VisibleCount() const {
    return static_cast<int>(FView.size()) + (FState == TDataSetState::dsInsert ? 1 : 0);
}

const TRecord& TDataSet::VisibleRecord(int index) const {
    if (index < 0 || index >= VisibleCount()) {
        throw EListError(Format(SListIndexError, {index}));
    }
    if (Editing() && index == FCursor) {
        return FBuffer;
    }
    // While inserting, the new record holds FCursor and later indexes shift back by one: view size
    // 3 with FCursor 1 maps 0 to view 0, 1 to the buffer, 2 to view 1 and 3 to view 2.
    const int viewIndex = FState == TDataSetState::dsInsert && index > FCursor ? index - 1 : index;
    return FRecords[static_cast<std::size_t>(RecordIndexAt(viewIndex))];
}

int TDataSet::FindSerial(uint64_t serial) const {
    // The serial map is rebuilt lazily after SetRecords invalidates it.
    if (!FSerialIndexValid) {
        FSerialIndex.clear();
        for (std::size_t i = 0; i < FRecords.size(); ++i) {
            FSerialIndex.emplace(FRecords[i].Serial, static_cast<int>(i));
        }
        FSerialIndexValid = true;
    }
    const auto found = FSerialIndex.find(serial);
    return found != FSerialIndex.end() ? found->second : -1;
}

// Navigation ----------------------------------------------------------------------

void TDataSet::MoveCursor(int visibleIndex, bool bof, bool eof) {
    // An empty view always leaves the cursor at -1 with Bof and Eof set.
    if (FView.empty()) {
        visibleIndex = -1;
        bof = true;
        eof = true;
    }
    const bool changed = visibleIndex != FCursor || bof != FBof || eof != FEof;
    FCursor = visibleIndex;
    FBof = bof;
    FEof = eof;
    if (changed) {
        DataEvent(TDataEvent::deDataSetScroll);
    }
}

void TDataSet::First() {
    CheckBrowseMode();
    MoveCursor(0, true, FView.empty());
}

void TDataSet::Last() {
    CheckBrowseMode();
    MoveCursor(static_cast<int>(FView.size()) - 1, FView.empty(), true);
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    if (distance == 0 || FView.empty()) {
        return 0;
    }
    const int last = static_cast<int>(FView.size()) - 1;
    // The sum is taken in 64 bits so a huge distance cannot overflow; with 5 visible records at
    // cursor 3, MoveBy(4) wants 7, lands on 4, answers 1 and sets Eof.
    const int64_t wanted = static_cast<int64_t>(FCursor) + distance;
    const int target = static_cast<int>(std::clamp<int64_t>(wanted, 0, last));
    const int moved = target - FCursor;
    MoveCursor(target, wanted<0, wanted> last);
    return moved;
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (!FView.empty()) {
        // recNo is clamped to 1..count, so 0 goes to the first record; an empty set does not move.
        MoveCursor(std::clamp(recNo, 1, static_cast<int>(FView.size())) - 1, false, false);
    }
}

TBookmark TDataSet::GetBookmark() const {
    // A record being inserted has no bookmark yet; Owner ties the bookmark to this set, so another
    // set's bookmark fails BookmarkValid.
    if (!Active() || FCursor < 0 || FState == TDataSetState::dsInsert) {
        return TBookmark();
    }
    return TBookmark{FRecords[static_cast<std::size_t>(RecordIndexAt(FCursor))].Serial, this};
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
    if (!Active() || !bookmark.Valid() || bookmark.Owner != this) {
        return false;
    }
    const int index = FindSerial(bookmark.Serial);
    // The record must still exist and pass the current filter.
    return index >= 0 && IsVisible(FRecords[static_cast<std::size_t>(index)]);
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckBrowseMode();
    if (!BookmarkValid(bookmark)) {
        throw EDBEngineError(TDBErrorCode::RecordNotFound);
    }
    MoveCursor(VisiblePlace(FindSerial(bookmark.Serial)), false, false);
}

// Notifications -------------------------------------------------------------------

void TDataSet::DisableControls() {
    // Only the outermost call records the state and clears the change flags.
    if (FDisableCount++ == 0) {
        FDisableState = FState;
        FChangedWhileDisabled = false;
        FFieldsFreedWhileDisabled = false;
    }
}

void TDataSet::EnableControls() {
    // An unmatched call is ignored; events go out only at the outermost one.
    if (FDisableCount == 0 || --FDisableCount > 0) {
        return;
    }
    if (FDisableState != FState) {
        NotifySources(TDataEvent::deUpdateState, nullptr);
    }
    // Changes are reported only when the set was active both before and after; a layout change,
    // sent when default fields were freed, replaces deDataSetChange.
    if (FDisableState != TDataSetState::dsInactive && FState != TDataSetState::dsInactive) {
        if (FFieldsFreedWhileDisabled) {
            NotifySources(TDataEvent::deLayoutChange, nullptr);
        } else if (FChangedWhileDisabled) {
            NotifySources(TDataEvent::deDataSetChange, nullptr);
        }
    }
}

void TDataSet::DataEvent(TDataEvent event, TField* field) {
    // Controls still write their pending text while disabled, so that a Post in
    // between keeps what the user typed.
    if (ControlsDisabled() && event != TDataEvent::deUpdateRecord) {
        // State changes and browse-mode checks do not mark the set changed, since EnableControls
        // compares the states itself.
        if (event != TDataEvent::deUpdateState && event != TDataEvent::deCheckBrowseMode) {
            FChangedWhileDisabled = true;
        }
        return;
    }
    NotifySources(event, field);
}

void TDataSet::NotifySources(TDataEvent event, TField* field) {
    const std::vector<TDataSource*> sources = FDataSources;
    for (TDataSource* source : sources) {
        // Iterates a copy and skips sources removed by an earlier handler during this round.
        if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end()) {
            source->DataEvent(event, field);
        }
    }
}
