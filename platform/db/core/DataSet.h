#pragma once

#include "platform/db/core/FieldDefs.h"
#include "platform/db/core/Fields.h"
#include "platform/db/core/Record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDataSource;
class TFilter;
class TFilterNode;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What a data set tells its data sources and their links.
enum class TDataEvent {
    deFieldChange,    // a field of the current record was written (the field comes along)
    deRecordChange,   // the current record's values changed
    deDataSetChange,  // records were added, removed, changed, refiltered or the cursor jumped
    deDataSetScroll,  // the cursor moved
    deLayoutChange,   // fields were shown, hidden or relabelled
    deUpdateRecord,   // controls are to write their pending text into the fields
    deUpdateState,    // the state changed (open, closed, edit, insert, browse)
    deCheckBrowseMode // a pending edit is about to be posted or cancelled
};

// A remembered record. It stays valid while the record exists, across inserts,
// deletes and Refresh of other records.
struct TBookmark {
    uint64_t Serial = 0;
    const void* Owner = nullptr;
    bool Valid() const { return Serial != 0; }
};

enum class TFilterOption { foCaseInsensitive = 0x1, foNoPartialCompare = 0x2 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFilterOptions)

enum class TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// How LocateText matches a field's text.
enum class TTextMatch { mtExactMatch, mtPartialMatchStart, mtPartialMatchAny };

// A set of records with a cursor, as the class library's data sets behave: the
// whole table is held in memory (records in table order), a filter selects the
// visible records, the cursor stands on one of them, and one record at a time is
// edited in a buffer that Post writes. Data sources and their links are told of
// every change (TDataEvent). A descendant supplies the records (InternalOpen)
// and writes changes through (InternalPost, InternalDelete); its destructor must
// Close the set.
class TDataSet : public QObject {
public:
    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    // State. Open on an open set and Close on a closed one do nothing; Close drops
    // an unposted edit.
    void Open();
    void Close();
    bool Active() const { return FState != TDataSetState::dsInactive; }
    void SetActive(bool active);
    TDataSetState State() const { return FState; }

    // Navigation over the visible (filtered) records. Each first posts a modified
    // edit and cancels an unmodified one (CheckBrowseMode). Bof after First or a
    // Prior on the first record; Eof after Last or a Next on the last; both on an
    // empty set.
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to distance records (negative: back) and returns how far it moved.
    int MoveBy(int distance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const { return VisibleCount() == 0; }
    // The visible records, without a record being inserted.
    int RecordCount() const;
    // 1-based; 0 on an empty set.
    int RecNo() const { return FCursor + 1; }
    void SetRecNo(int recNo);
    TBookmark GetBookmark() const;
    // Raises EDBEngineError "Record not found." when the record no longer exists
    // or is not visible.
    void GotoBookmark(const TBookmark& bookmark);
    void FreeBookmark(TBookmark& bookmark) { bookmark = TBookmark(); }
    bool BookmarkValid(const TBookmark& bookmark) const;
    // Counted: links hear nothing until the last EnableControls (except
    // deUpdateRecord, so that controls still write what the user typed), which
    // sends deUpdateState when the state differs from that at the first
    // DisableControls, and deDataSetChange when anything moved or changed
    // meanwhile (deLayoutChange when the set was closed and its fields made anew).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Editing (VCL semantics). Edit on an empty set inserts; Insert places the new
    // record before the current one, Append at the end; both first run
    // CheckBrowseMode. Post checks required fields and writes through
    // InternalPost; a failed Post keeps the edit. Delete in insert state cancels.
    // A set that cannot be modified raises "Cannot modify a read-only dataset".
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    // Lets the links write their pending text into the fields.
    void UpdateRecord();
    bool Modified() const { return FModified; }
    virtual bool CanModify() const { return true; }
    // The code page the set's text is stored in (CodePages.h): a text written into
    // a field is cut to the field's size in bytes of that page, and a character
    // the page lacks becomes "?", as storing it makes it. A table answers its
    // file's page; other sets Windows-1252.
    virtual int TextCodePage() const { return 1252; }
    // Reads the records again (InternalRefresh) and keeps the cursor on its record.
    void Refresh();

    // Fields.
    TFields& Fields() { return FFields; }
    const TFields& Fields() const { return FFields; }
    int FieldCount() const { return FFields.Count(); }
    // Raises EDatabaseError "Field '%s' not found".
    TField* FieldByName(const QString& fieldName) const;
    // Case-blind; null when there is none.
    TField* FindField(const QString& fieldName) const { return FFields.FindField(fieldName); }
    // The fields' names, or the field definitions' names when there are no fields.
    QStringList GetFieldNames();
    TFieldDefs& FieldDefs() { return FFieldDefs; }
    const TFieldDefs& FieldDefs() const { return FFieldDefs; }
    // Declares a persistent field before Open: Open binds it by name (case-blind)
    // and raises "Type mismatch for field '%s', expecting: %s actual: %s" when the
    // table's type differs (string and memo sizes may differ), "Field '%s' not
    // found" when the table lacks it. With persistent fields only they exist.
    template <class F>
    F* AddField(const QString& fieldName, int size = 0) {
        auto field = std::make_unique<F>();
        F* result = field.get();
        AdoptField(std::move(field), fieldName, size);
        return result;
    }

    // Filtering. The filter text is parsed when set and bound to the fields when
    // set on an open set or at Open; a bad filter raises EDBEngineError
    // "Invalid filter expression: %s" and leaves the former filter in place.
    // Changing the filter, Filtered or FilterOptions of an open set re-evaluates
    // every record and puts the cursor on the first visible one.
    const QString& Filter() const { return FFilterText; }
    void SetFilter(const QString& filter);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions options);
    // A condition built in code (TFilterNode), for values that come from users:
    // they are data, never syntax. Replaces the filter text (Filter becomes the
    // condition's description).
    void SetFilterCondition(std::unique_ptr<TFilterNode> condition);

    // Searching. Locate: the first visible record whose fields (names joined with
    // ";") equal the values (an invalid QVariant matches NULL); loPartialKey: a
    // string field begins with its value. LocateText: the first visible record
    // (after the current one with fromNextRecord) whose field's text matches.
    // Both move there and answer True, or stay and answer False.
    bool Locate(const QString& keyFields, const QVariantList& values, TLocateOptions options);
    bool LocateText(const QString& fieldName, const QString& text, TTextMatch match, bool caseSensitive,
                    bool fromNextRecord);

    // Read access without moving, for grids: the visible records counting one
    // being inserted; the record at a visible index (the edit buffer for the
    // current record while it is edited or inserted).
    int VisibleCount() const;
    int VisibleIndexOfCurrent() const { return FCursor; }
    const TRecord& VisibleRecord(int index) const;

protected:
    // Fills FieldDefs and gives the records (SetRecords).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // FieldDefs.Update: reads the definitions (a closed table from its files).
    virtual void InternalInitFieldDefs() {}
    // IndexDefs.Update of a descendant's index definitions.
    virtual void InternalUpdateIndexDefs() {}
    // Before anything is written: InternalEdit before the state becomes edit and
    // before a delete, InternalInsert before insert state. A table takes its
    // writer lock here and may read its records again (SetRecords).
    virtual void InternalEdit() {}
    virtual void InternalInsert() {}
    // Writes the record (a table sets record.Place). A raise keeps the edit.
    virtual void InternalPost(TRecord& record, bool inserting) {}
    virtual void InternalDelete(const TRecord& record) {}
    // Reads the records again (SetRecords).
    virtual void InternalRefresh() {}
    // Where a posted record goes in table order (Records()): for a new record
    // (oldIndex -1) the index it is inserted at, 0..size; for an edited one
    // (oldIndex its present index) its index after the move, 0..size-1. By default
    // a new record goes to the end and an edited one stays; a keyed table answers
    // the key's place.
    virtual int RecordIndexAfterPost(const TRecord& record, int oldIndex) const;

    // The records in table order, each with a value per field definition. Records
    // without a Serial get one; on an open set a record with the Place of a former
    // record keeps its Serial (and so its bookmarks), the cursor stays on its
    // record and links hear deDataSetChange (once, after InternalRefresh, when
    // called from there).
    void SetRecords(std::vector<TRecord> records);
    const std::vector<TRecord>& Records() const { return FRecords; }

    // Raise "Cannot perform this operation on a closed dataset" / "... an open dataset".
    void CheckActive() const;
    void CheckInactive() const;
    void DataEvent(TDataEvent event, TField* field = nullptr);

private:
    friend class TField;
    friend class TFieldDefs;
    friend class TIndexDefs;
    friend class TDataSource;

    // Fields.
    void AdoptField(std::unique_ptr<TField> field, const QString& fieldName, int size);
    void BindFields();
    void UnbindFields();
    TFieldValue GetFieldData(const TField& field) const;
    void SetFieldData(TField& field, const TFieldValue& value);
    void FieldLayoutChanged();

    // Cursor and records.
    bool Editing() const { return FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert; }
    const TRecord* CurrentRecord() const;
    int RecordIndexAt(int visibleIndex) const { return FView[static_cast<std::size_t>(visibleIndex)]; }
    // The visible index of a record index, or where it would be.
    int VisiblePlace(int recordIndex) const;
    bool IsVisible(const TRecord& record) const;
    void RebuildView();
    // Puts the cursor at a visible index; links hear deDataSetScroll when
    // anything changed.
    void MoveCursor(int visibleIndex, bool bof, bool eof);
    void ResetFlags();
    void ClearRecords();
    int FindSerial(uint64_t serial) const;
    void CheckCanModify() const;
    void BeginInsert(bool append);
    void CheckRequiredFields() const;
    void PlacePostedRecord(bool inserting);
    void SetState(TDataSetState state);
    void NotifySources(TDataEvent event, TField* field);

    // Filters and searching.
    std::unique_ptr<TFilter> BindFilter(const TFilterNode* condition, TFilterOptions options) const;
    void ReplaceFilter(std::unique_ptr<TFilterNode> condition, const QString& text);
    void FilterChanged();
    int FindVisible(int from, const std::function<bool(const TRecord&)>& matches) const;

    TDataSetState FState = TDataSetState::dsInactive;
    TFieldDefs FFieldDefs;
    TFields FFields;

    std::vector<TRecord> FRecords;
    // Indexes into FRecords of the visible records, ascending.
    std::vector<int> FView;
    // Visible index of the current record, -1 on an empty set. While inserting:
    // the place of the new record among the visible ones.
    int FCursor = -1;
    int FCursorBeforeInsert = -1;
    bool FBof = true;
    bool FEof = true;
    TRecord FBuffer;
    bool FModified = false;
    bool FRefreshing = false;
    uint64_t FNextSerial = 1;
    // Serial -> index into FRecords, rebuilt when needed.
    mutable std::unordered_map<uint64_t, int> FSerialIndex;
    mutable bool FSerialIndexValid = false;

    int FDisableCount = 0;
    TDataSetState FDisableState = TDataSetState::dsInactive;
    bool FChangedWhileDisabled = false;
    bool FFieldsFreedWhileDisabled = false;

    QString FFilterText;
    std::unique_ptr<TFilterNode> FFilterNode;
    std::unique_ptr<TFilter> FFilter;
    TFilterOptions FFilterOptions;
    bool FFiltered = false;

    std::vector<TDataSource*> FDataSources;
};
