#pragma once

#include "platform/db/core/TableDriver.h"
#include "platform/db/core/TableFile.h"
#include "platform/db/dbase/BinaryFile.h"
#include "platform/db/dbase/DbfHeader.h"
#include "platform/db/dbase/MemoFile.h"

#include <memory>

// An open dBASE or FoxPro table: the .DBF and its memo file. Records are written
// through at once: an append goes to the end and then counts itself in the
// header, a deletion marks the record with "*" in place (the file is never
// packed), an update rewrites the record in place, keeping the stored text of the
// values that did not change and adding to the memo file only the memo values
// that changed. In a batch the appended records wait in memory and go to the end
// in one write at EndBatch, counted by one write of the header (their memo
// values are added to the memo file at once). A record's Place is its number in
// the file, from 1. The text's code page is decided when the table is opened
// (DbfTextCodePage.h): a table whose language driver names none and whose text
// is UTF-8 is read and written in UTF-8.
class TDbfTableFile : public TTableFile {
public:
    TDbfTableFile(const QString& dataFile, TOpenMode mode);

    const TTableStructure& Structure() const override { return FStructure; }
    std::vector<TRecord> ReadRecords() override;
    void AppendRecord(TRecord& record) override;
    void UpdateRecord(const TRecord& record) override;
    void DeleteRecord(const TRecord& record) override;
    void Empty() override;
    void Flush(const std::vector<const TRecord*>& records) override;
    void BeginBatch() override { FBatch = true; }
    void EndBatch() override;

    // Why the table can only be read: a production index file or flag, or an
    // empty text.
    static QString ReadOnlyReason(const QString& dataFile, const TDbfHeader& header);
    // The memo file's extension for a header, empty when it has no memo fields.
    static QString MemoExtension(const TDbfHeader& header);
    // The table's memo file, null when it has no memo fields; a missing one
    // raises NoSuchTable naming it and saying what it holds.
    static std::unique_ptr<TMemoFile> OpenMemoFile(const QString& dataFile, const TDbfHeader& header,
                                                   bool writable);

private:
    void DecodeRecord(const char* bytes, uint64_t number, TRecord& record);
    TFieldValue DecodeMemo(const TDbfField& field, const char* text, uint64_t number);
    // The value of a memo field whose stored bytes are data.
    TFieldValue MemoValue(const TDbfField& field, const QByteArray& data) const;
    QByteArray EncodeRecord(const TRecord& record, const QByteArray* old);
    void EncodeMemo(const TDbfField& field, const TFieldValue& value, const QByteArray* old, char* out);
    QByteArray MemoData(const TDbfField& field, const TFieldValue& value) const;
    void CheckWritable() const;
    // Writes the appended records that wait; a failure forgets them.
    void WritePending();
    void DropPending();
    // The record's bytes in the file; raises "Record not found." for a place past
    // the end or a deleted record.
    QByteArray LiveRecord(const TRecord& record) const;
    int64_t RecordOffset(uint64_t number) const;
    [[noreturn]] void FieldError(const TDbfField& field, uint64_t number) const;

    std::unique_ptr<TBinaryFile> FFile;
    std::unique_ptr<TMemoFile> FMemo;
    TDbfHeader FHeader;
    TTableStructure FStructure;
    bool FWritten = false;
    // The records appended but not written yet (in a batch), and how many records
    // the file held before them.
    bool FBatch = false;
    QByteArray FPending;
    uint32_t FWrittenCount = 0;
};
