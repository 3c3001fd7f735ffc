#pragma once

#include "platform/db/TableLocator.h"
#include "platform/db/core/DataSet.h"
#include "platform/db/core/IndexDefs.h"
#include "platform/db/core/TableDriver.h"
#include "platform/rtl/FileStamp.h"

#include <memory>
#include <vector>

#include <QSet>
#include <QString>

class TTableLock;

// A table of the database engine: a data set over the records of one table file
// family, found by DatabaseName (a folder or an alias) and TableName (with or
// without its extension), in the format of TableType or of the extension
// (TableLocator.h).
//
// Open reads every record; each Post and Delete writes through to the file at
// once (in a batch: at its end), and Close and FlushBuffers make the files
// durable. Several tables may be open on one file, in this program and in
// others: any number of readers, and one writer at a time, which takes the
// table's writer lock at its first Edit, Insert, Append, Delete or EmptyTable
// and holds it until Close; a table whose file changed since it was read is read
// again then. An Exclusive table keeps every other table object out. Locks that
// cannot be had raise "Table is busy." (TableLock.h).
//
// A primary key (Paradox) keeps the records in key order; a post with the key of
// another record raises "Key violation.". Tables that may not be written (no
// write permission, or indexes the drivers cannot keep up to date) open for
// reading, and a write raises "Table is read only." with the reason.
class TTable : public TDataSet {
public:
    explicit TTable(QObject* parent = nullptr);
    ~TTable() override;

    // Each may only be set while the table is closed.
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& databaseName);
    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& tableName);
    TTableType TableType() const { return FTableType; }
    void SetTableType(TTableType tableType);
    bool Exclusive() const { return FExclusive; }
    void SetExclusive(bool exclusive);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    // Paradox: 4, 5 or 7; 0, the lowest level that holds the fields.
    int TableLevel() const { return FTableLevel; }
    void SetTableLevel(int level) { FTableLevel = level; }
    // The code page CreateTable makes the table's text in: Windows-1252 unless a
    // restructure keeps the page of the table it replaces, or the maker asks for
    // another (UTF-8 for text from outside that may hold any letter).
    int CreateCodePage() const { return FCreateCodePage; }
    void SetCreateCodePage(int codePage) { FCreateCodePage = codePage; }
    // CreateTable encrypts a Paradox table with it.
    const QString& EncryptionPassword() const { return FEncryptionPassword; }
    void SetEncryptionPassword(const QString& password) { FEncryptionPassword = password; }

    TIndexDefs& IndexDefs() { return FIndexDefs; }
    const TIndexDefs& IndexDefs() const { return FIndexDefs; }

    // Makes the table of FieldDefs and IndexDefs, replacing an existing one
    // (which nobody may have open). A structure the format cannot hold is
    // refused before any file changes. Required flags are kept by no format: this
    // object enforces them while it has the table open.
    void CreateTable();
    // Removes the table's files (nobody may have it open).
    void DeleteTable();
    // Removes every record, open or closed, while others may read the table.
    void EmptyTable();
    // Posts a pending edit and makes the files durable.
    void FlushBuffers();
    // A run of posts that is one operation (a batch move): until the last
    // EndBatch the driver keeps the records appended in its buffer and writes
    // each block once, at the end, and the file's state is checked once. When
    // that write fails, EndBatch reads the records again from the file (those it
    // could not write are gone) and raises. Close ends a batch; EndBatch
    // without one does nothing.
    void BeginBatch();
    void EndBatch();

    // The data file's path.
    QString TableFileName() const;
    bool Exists() const;
    // Why the open table's files may only be read; empty when they may be written.
    QString ReadOnlyReason() const;

    // Open and not ReadOnly.
    bool CanModify() const override;
    // The open file's code page (Windows-1252 while closed).
    int TextCodePage() const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFieldDefs() override;
    void InternalUpdateIndexDefs() override;
    void InternalEdit() override;
    void InternalInsert() override;
    void InternalPost(TRecord& record, bool inserting) override;
    void InternalDelete(const TRecord& record) override;
    void InternalRefresh() override;
    int RecordIndexAfterPost(const TRecord& record, int oldIndex) const override;

private:
    TTableLocation Location() const;
    TTableStructure StructureOnDisk() const;
    void AssignFieldDefs(const TTableStructure& structure);
    void RememberStamp();
    // Raises "Table is read only." when the open files may not be written.
    void CheckFileWritable() const;
    // Takes the writer lock at the first write and reads the records again when
    // another writer changed them; keepCurrent: the current record must still be
    // the one it was.
    void BeginWriting(bool keepCurrent);
    void Reload();
    std::vector<const TRecord*> RecordPointers() const;
    void RemoveFamily(const TTableLocation& location) const;

    // Primary key.
    int CompareKeys(const TRecord& record1, const TRecord& record2) const;
    // Where the record belongs in key order among the records other than oldIndex.
    int KeyPlace(const TRecord& record, int oldIndex) const;
    void CheckKeyUnique(const TRecord& record) const;

    QString FDatabaseName;
    QString FTableName;
    TTableType FTableType = TTableType::ttDefault;
    bool FExclusive = false;
    bool FReadOnly = false;
    int FTableLevel = 0;
    int FCreateCodePage = 1252;
    QString FEncryptionPassword;
    TIndexDefs FIndexDefs{this};
    // Upper-cased names of the fields CreateTable made required.
    QSet<QString> FRequiredFields;

    // While open.
    TTableLocation FLocation;
    std::unique_ptr<TTableLock> FLock;
    std::unique_ptr<TTableFile> FFile;
    bool FFileWritable = false;
    QString FReadOnlyReason;
    std::vector<std::size_t> FKeyFields;
    TFileStamp FStamp;
    bool FWritten = false;
    int FBatchDepth = 0;
};
