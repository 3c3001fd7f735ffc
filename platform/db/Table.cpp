/*
 * Implements a table as a data set that loads every record of a file through the driver picked by
 * the table's location, and writes each change through to the open file. Opening takes a shared or
 * exclusive lock and falls back to reading when the driver refuses to write. The first write takes
 * the writer lock and compares the file's stamp, remembered after each read or write, to reread
 * records that another writer changed. Primary key fields, collected at open, place records by
 * binary search and reject duplicate keys on post.
 */
#include "platform/db/Table.h"

#include "platform/db/Session.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/TableLock.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/CaseBlindFiles.h"
#include "platform/rtl/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QtDebug>

namespace {

const char* const SRecordChanged = "Couldn't perform the edit because another user changed the record.";

// A family file's extension against a driver's pattern ("?" is any character),
// case-blind.
bool ExtensionMatches(const QString& extension, const QString& pattern) {
    if (extension.size() != pattern.size()) {
        return false;
    }
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'?' && pattern[i].toUpper() != extension[i].toUpper()) {
            return false;
        }
    }
    return true;
}

} // namespace

TTable::TTable(QObject* parent) : TDataSet(parent) {}

TTable::~TTable() {
    // A destructor must not throw, so a failed flush on close is only logged.
    try {
        Close();
    } catch (const Exception& error) {
        qWarning() << "Closing the table" << FTableName << "failed:" << error.Message();
    }
}

// Properties -------------------------------------------------------------------

void TTable::SetDatabaseName(const QString& databaseName) {
    CheckInactive();
    // A new name clears the required set, because those flags came from the former table's
    // CreateTable and no file stores them.
    if (databaseName != FDatabaseName) {
        FDatabaseName = databaseName;
        FRequiredFields.clear();
    }
}

void TTable::SetTableName(const QString& tableName) {
    CheckInactive();
    if (tableName != FTableName) {
        FTableName = tableName;
        FRequiredFields.clear();
    }
}

void TTable::SetTableType(TTableType tableType) {
    CheckInactive();
    FTableType = tableType;
}

void TTable::SetExclusive(bool exclusive) {
    CheckInactive();
    FExclusive = exclusive;
}

void TTable::SetReadOnly(bool readOnly) {
    CheckInactive();
    FReadOnly = readOnly;
}

bool TTable::CanModify() const {
    return Active() && !FReadOnly;
}

int TTable::TextCodePage() const {
    return FFile ? FFile->Structure().CodePage : TDataSet::TextCodePage();
}

QString TTable::ReadOnlyReason() const {
    // Empty while closed, or when the file opened for writing and its structure gave no reason.
    // Otherwise the result is the structure's reason, or else the generic read-only message for a
    // file the driver would only open for reading.
    if (!Active() || (FFileWritable && FReadOnlyReason.isEmpty())) {
        return QString();
    }
    return FReadOnlyReason.isEmpty() ? EngineMessage(TDBErrorCode::TableReadOnly) : FReadOnlyReason;
}

TTableLocation TTable::Location() const {
    return LocateTable(FDatabaseName, FTableName, FTableType);
}

QString TTable::TableFileName() const {
    // While the table is open, this is the location resolved at open rather than a fresh lookup.
    return Active() ? FLocation.DataFile : Location().DataFile;
}

bool TTable::Exists() const {
    // Location raises for an unknown database, for instance an unknown alias; here that counts as
    // the table not existing.
    try {
        return Location().Exists;
    } catch (const EDBEngineError&) {
        return false;
    }
}

// Structure ----------------------------------------------------------------------

TTableStructure TTable::StructureOnDisk() const {
    const TTableLocation location = Location();
    if (!location.Exists) {
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(location.DataFile));
    }
    return TableDriver(location.Type).ReadStructure(location.DataFile, Session().Passwords());
}

void TTable::AssignFieldDefs(const TTableStructure& structure) {
    FieldDefs().Assign(structure.Fields);
    // Required flags live only in FRequiredFields, so each time the field definitions are assigned
    // again they are restored, matched by upper-cased name.
    for (int i = 0; i < FieldDefs().Count(); ++i) {
        TFieldDef& definition = FieldDefs().Items(i);
        if (FRequiredFields.contains(definition.Name().toUpper())) {
            definition.SetRequired(true);
        }
    }
    FIndexDefs.Assign(structure.Indexes);
}

void TTable::InternalInitFieldDefs() {
    AssignFieldDefs(Active() ? FFile->Structure() : StructureOnDisk());
}

void TTable::InternalUpdateIndexDefs() {
    FIndexDefs.Assign(Active() ? FFile->Structure().Indexes : StructureOnDisk().Indexes);
}

void TTable::CreateTable() {
    CheckInactive();
    const TTableLocation location = Location();
    TTableStructure structure;
    structure.Type = location.Type;
    structure.Fields = FieldDefs().Data();
    structure.Indexes = FIndexDefs.Data();
    structure.Level = FTableLevel;
    structure.Password = FEncryptionPassword;
    structure.CodePage = FCreateCodePage;
    const TTableDriver& driver = TableDriver(location.Type);
    // The structure is checked before anything is locked or written, so a refused structure leaves
    // an existing table untouched.
    driver.CheckStructure(structure);
    std::unique_ptr<TTableLock> lock;
    // An existing table is locked exclusively so no one has it open while it is replaced. The lock
    // is released when the function returns.
    if (location.Exists) {
        lock = std::make_unique<TTableLock>(location.DataFile);
        lock->LockExclusive();
    }
    driver.CreateTable(location.DataFile, structure);
    // Recorded only after the driver has made the table, so a failed create keeps the former
    // flags.
    FRequiredFields.clear();
    for (const TFieldDefData& field : structure.Fields) {
        if (field.Required) {
            FRequiredFields.insert(field.Name.toUpper());
        }
    }
}

void TTable::DeleteTable() {
    CheckInactive();
    const TTableLocation location = Location();
    if (!location.Exists) {
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(location.DataFile));
    }
    TTableLock lock(location.DataFile);
    lock.LockExclusive();
    RemoveFamily(location);
}

void TTable::RemoveFamily(const TTableLocation& location) const {
    const QString baseName = ChangeFileExt(ExtractFileName(location.DataFile), QString());
    const QStringList patterns = TableDriver(location.Type).FamilyPatterns();
    QStringList files;
    // Hidden files are listed too. A file belongs to the family when its base name equals the data
    // file's, ignoring case, and its extension matches one of the driver's patterns.
    for (const QString& name : QDir(location.Folder).entryList(QDir::Files | QDir::Hidden)) {
        const QString extension = ExtractFileExt(name);
        const bool family = ChangeFileExt(name, QString()).compare(baseName, Qt::CaseInsensitive) == 0 &&
                            std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
                                return ExtensionMatches(extension, pattern);
                            });
        if (family) {
            files += QDir(location.Folder).filePath(name);
        }
    }
    // The data file goes last: a table whose removal failed can be removed again.
    files += location.DataFile;
    for (const QString& file : files) {
        // A file that is already gone (ENOENT) is skipped, so removing a table a second time can
        // continue where a failed removal stopped.
        if (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT) {
            throw EDBEngineError(TDBErrorCode::OSError, QString::fromLocal8Bit(std::strerror(errno)),
                                 TableContext(file));
        }
    }
}

// Opening and closing --------------------------------------------------------------

void TTable::InternalOpen() {
    const TTableLocation location = Location();
    if (!location.Exists) {
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(location.DataFile));
    }
    const TTableDriver& driver = TableDriver(location.Type);
    // The lock is taken before the driver opens and reads the file, and it is kept for as long as
    // the table stays open.
    auto lock = std::make_unique<TTableLock>(location.DataFile);
    if (FExclusive) {
        lock->LockExclusive();
    } else {
        lock->LockShared();
    }
    std::unique_ptr<TTableFile> file;
    // Read-write is tried first. Only the driver's TableReadOnly refusal falls back to opening for
    // reading; any other error propagates.
    bool writable = !FReadOnly;
    if (writable) {
        try {
            file = driver.Open(location.DataFile, TOpenMode::omReadWrite, Session().Passwords());
        } catch (const EDBEngineError& error) {
            if (error.ErrorCode() != TDBErrorCode::TableReadOnly) {
                throw;
            }
            writable = false;
        }
    }
    if (!file) {
        file = driver.Open(location.DataFile, TOpenMode::omRead, Session().Passwords());
    }
    // The records are read into a local before any member changes, so a failure up to this point
    // leaves the object's state as it was.
    std::vector<TRecord> records = file->ReadRecords();

    FLocation = location;
    FLock = std::move(lock);
    FFile = std::move(file);
    FFileWritable = writable;
    FReadOnlyReason = FFile->Structure().ReadOnlyReason;
    FWritten = false;
    AssignFieldDefs(FFile->Structure());
    FKeyFields.clear();
    // The key consists of the positions of the fields named by the primary-flagged indexes, in the
    // order they are listed. Names missing from the field definitions are skipped.
    for (const TIndexDefData& index : FFile->Structure().Indexes) {
        if (index.Options.testFlag(TIndexOption::ixPrimary)) {
            for (const QString& name : index.Fields) {
                const int field = FieldDefs().IndexOf(name);
                if (field >= 0) {
                    FKeyFields.push_back(std::size_t(field));
                }
            }
        }
    }
    SetRecords(std::move(records));
    // The stamp is taken right after the read, so the first write can tell whether another writer
    // changed the file since then.
    RememberStamp();
}

void TTable::InternalClose() {
    // A flush error is held until the file and the lock are released, so the table still ends up
    // closed before the error is raised again.
    std::exception_ptr failure;
    if (FFile && FWritten) {
        try {
            FFile->Flush(RecordPointers());
        } catch (...) {
            failure = std::current_exception();
        }
    }
    FFile.reset();
    FLock.reset();
    // Resetting the depth here is how Close ends an unfinished batch.
    FBatchDepth = 0;
    FKeyFields.clear();
    FReadOnlyReason.clear();
    FWritten = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::vector<const TRecord*> TTable::RecordPointers() const {
    std::vector<const TRecord*> pointers;
    pointers.reserve(Records().size());
    for (const TRecord& record : Records()) {
        pointers.push_back(&record);
    }
    return pointers;
}

void TTable::FlushBuffers() {
    if (!Active()) {
        return;
    }
    CheckBrowseMode();
    if (FWritten) {
        FFile->Flush(RecordPointers());
        // A flush rewrites the file, so the stamp is renewed; otherwise this table's own write
        // would look like another writer's change.
        RememberStamp();
    }
}

void TTable::BeginBatch() {
    CheckActive();
    // Only the outermost BeginBatch reaches the driver; nested calls only count up.
    if (FBatchDepth++ == 0) {
        FFile->BeginBatch();
    }
}

void TTable::EndBatch() {
    // Nothing happens without a batch or when an inner batch ends. Only the call that brings the
    // depth back to zero makes the driver write.
    if (FBatchDepth == 0 || --FBatchDepth > 0) {
        return;
    }
    try {
        FFile->EndBatch();
    } catch (const Exception&) {
        try {
            // The records are read again so the data set matches what the file really holds. A
            // failure of that reread is only logged, so the original write error is the one
            // rethrown.
            Reload();
        } catch (const Exception& error) {
            qWarning() << "Reading the table" << FTableName << "again failed:" << error.Message();
        }
        throw;
    }
    RememberStamp();
}

// Writing ----------------------------------------------------------------------------

void TTable::RememberStamp() {
    FStamp = StampOfFile(FLocation.DataFile);
}

void TTable::CheckFileWritable() const {
    // The structure's own reason is checked first because it gives a more specific message than
    // the generic refusal.
    if (!FReadOnlyReason.isEmpty()) {
        throw EDBEngineError(TDBErrorCode::TableReadOnly, FReadOnlyReason, TableContext(FLocation.DataFile));
    }
    if (!FFileWritable) {
        throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(FLocation.DataFile));
    }
}

void TTable::Reload() {
    SetRecords(FFile->ReadRecords());
    RememberStamp();
}

void TTable::BeginWriting(bool keepCurrent) {
    CheckFileWritable();
    // The writer lock is held until Close, so later writes skip both the lock and the stamp
    // comparison.
    if (FLock->HoldsWriter()) {
        return;
    }
    FLock->LockWriter();
    // An unchanged stamp means no one has written since this table last read or wrote the file.
    if (StampOfFile(FLocation.DataFile) == FStamp) {
        return;
    }
    const TBookmark current = GetBookmark();
    Reload();
    if (keepCurrent && current.Valid() &&
        (!BookmarkValid(current) || GetBookmark().Serial != current.Serial)) {
        throw EDBEngineError(TDBErrorCode::RecordNotFound, QString::fromLatin1(SRecordChanged),
                             TableContext(FLocation.DataFile));
    }
}

void TTable::InternalEdit() {
    BeginWriting(true);
}

void TTable::InternalInsert() {
    BeginWriting(false);
}

void TTable::InternalPost(TRecord& record, bool inserting) {
    // The key is checked before the driver writes, so a violation leaves the file unchanged.
    CheckKeyUnique(record);
    if (inserting) {
        FFile->AppendRecord(record);
    } else {
        FFile->UpdateRecord(record);
    }
    FWritten = true;
    // Inside a batch the stamp is taken once, by the final EndBatch.
    if (FBatchDepth == 0) {
        RememberStamp();
    }
}

void TTable::InternalDelete(const TRecord& record) {
    FFile->DeleteRecord(record);
    FWritten = true;
    if (FBatchDepth == 0) {
        RememberStamp();
    }
}

void TTable::InternalRefresh() {
    Reload();
}

void TTable::EmptyTable() {
    if (Active()) {
        CheckBrowseMode();
        if (!CanModify()) {
            throw EDatabaseError(QString::fromLatin1(SDataSetReadOnly));
        }
        // An open table takes the writer lock as any write does, then empties both the file and
        // the records in memory.
        BeginWriting(false);
        FFile->Empty();
        FWritten = true;
        SetRecords({});
        RememberStamp();
        return;
    }
    const TTableLocation location = Location();
    if (!location.Exists) {
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(location.DataFile));
    }
    TTableLock lock(location.DataFile);
    // A closed table takes a shared lock and then the writer lock, so readers may keep the table
    // open while a second writer is kept out.
    lock.LockShared();
    lock.LockWriter();
    auto file =
        TableDriver(location.Type).Open(location.DataFile, TOpenMode::omReadWrite, Session().Passwords());
    if (!file->Structure().ReadOnlyReason.isEmpty()) {
        throw EDBEngineError(TDBErrorCode::TableReadOnly, file->Structure().ReadOnlyReason,
                             TableContext(location.DataFile));
    }
    file->Empty();
    // A flush with no records writes the emptied table out before the lock is released at return.
    file->Flush({});
}

// Primary key ----------------------------------------------------------------------

int TTable::CompareKeys(const TRecord& record1, const TRecord& record2) const {
    // The key fields are compared in order, and the first one that differs decides; equal keys
    // give 0.
    for (std::size_t field : FKeyFields) {
        const int order = CompareValues(record1.Values[field], record2.Values[field], TextCodePage());
        if (order != 0) {
            return order;
        }
    }
    return 0;
}

int TTable::KeyPlace(const TRecord& record, int oldIndex) const {
    const std::vector<TRecord>& records = Records();
    // When oldIndex is 0 or more, that record is skipped: places at or after it read the next
    // record, so an edited record is placed among the others.
    const int others = int(records.size()) - (oldIndex >= 0 ? 1 : 0);
    const auto at = [&](int place) -> const TRecord& {
        return records[std::size_t(oldIndex >= 0 && place >= oldIndex ? place + 1 : place)];
    };
    // A lower-bound search gives the first place whose key is not less than the record's. For keys
    // 1, 3, 5 and a new key 4: middle 1 has 3 < 4, so low becomes 2; middle 2 has 5 ≥ 4, so high
    // becomes 2; the result is 2.
    int low = 0;
    int high = others;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareKeys(at(middle), record) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

int TTable::RecordIndexAfterPost(const TRecord& record, int oldIndex) const {
    return FKeyFields.empty() ? TDataSet::RecordIndexAfterPost(record, oldIndex) : KeyPlace(record, oldIndex);
}

void TTable::CheckKeyUnique(const TRecord& record) const {
    if (FKeyFields.empty()) {
        return;
    }
    const std::vector<TRecord>& records = Records();
    // The scan starts at the first record whose key is not less than this one and walks the run of
    // equal keys. Only a record with another Serial is a violation, so a record being edited does
    // not clash with itself.
    for (std::size_t i = std::size_t(KeyPlace(record, -1)); i < records.size(); ++i) {
        if (CompareKeys(records[i], record) != 0) {
            break;
        }
        if (records[i].Serial != record.Serial) {
            throw EDBEngineError(TDBErrorCode::KeyViolation, TableContext(FLocation.DataFile));
        }
    }
}
