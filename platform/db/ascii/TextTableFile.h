#pragma once

#include "platform/db/ascii/TextDataFile.h"
#include "platform/db/core/TableDriver.h"
#include "platform/db/core/TableFile.h"

#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

// An open table whose records are runs of a text file's bytes, in file order,
// each ended by a line break (the last may lack one): the text tables with a
// schema (a record a line) and CSV files (a record a line, or more where a quoted
// value holds line breaks). What a derived class says is no record (a byte order
// mark, a header, empty lines) stays as it is.
//
// The file is changed in place: appends go to the end, a record changed to text
// of the same length is rewritten in place, and every other change rewrites the
// file from that record on; an update that leaves every value as the file holds
// it writes nothing. In a batch the appended records wait in memory and go
// to the end in one write at EndBatch. A final DOS end-of-file character is no
// part of the records.
//
// A record's Place names its text for as long as this object lives: reading the
// file again keeps the places of the records that are still where they were with
// the same bytes (all of them while the file is as this object last left it), and
// gives new ones to the others (so a stale place is "Record not found.", never
// another record).
class TTextTableFile : public TTableFile {
public:
    std::vector<TRecord> ReadRecords() override;
    void AppendRecord(TRecord& record) override;
    void UpdateRecord(const TRecord& record) override;
    void DeleteRecord(const TRecord& record) override;
    // Keeps what comes before the records (TContent::RecordsStart).
    void Empty() override;
    void Flush(const std::vector<const TRecord*>& records) override;
    void BeginBatch() override { FBatch = true; }
    void EndBatch() override;

protected:
    // The bytes of one record in the file.
    struct TSpan {
        uint64_t Place = 0;
        int64_t Offset = 0;
        // With the line break.
        int64_t Length = 0;
        // 0 (the last record), 1 (LF) or 2 (CR LF).
        int BreakLength = 0;
        // Of its first line, from 1, counting every line of the file, for messages.
        int64_t Line = 0;
        // Of the record's bytes: tells a record another program left alone.
        size_t Hash = 0;
    };
    // What FindRecords found in a file's content.
    struct TContent {
        // Where the part that holds the records starts: Empty keeps what lies
        // before it.
        int64_t RecordsStart = 0;
        // In file order; Place and Hash are set by this class.
        std::vector<TSpan> Records;
    };

    TTextTableFile(const QString& dataFile, TOpenMode mode);

    // Reads the file and finds its records; the derived class's constructor calls
    // it once it is ready for FindRecords.
    QByteArray Scan();

    // The records of content, which starts after the byte order mark at start
    // and ends before a final end-of-file character. Raises EDBEngineError for a
    // file it cannot read.
    virtual TContent FindRecords(QByteArrayView content, int64_t start) = 0;
    // Fills record.Values from the record's text (without its line break);
    // raises EDBEngineError naming the line for a text it cannot read.
    virtual void ReadRecord(QByteArrayView text, const TSpan& span, TRecord& record) const = 0;
    // The text of record (without a line break) as the file stores it; raises
    // EDBEngineError for a value the file cannot hold.
    virtual QByteArray RecordText(const TRecord& record) const = 0;
    // What ends an appended record.
    virtual QByteArray LineBreak() const = 0;

    // The code page of a file's text: UTF-8 when the file starts with a byte
    // order mark or its text is valid UTF-8 holding a character outside ASCII;
    // text of ASCII alone reads alike in every page and keeps pageOfAscii; any
    // other text is in otherPage.
    int CodePageOfText(QByteArrayView text, int pageOfAscii, int otherPage) const;
    bool HasByteOrderMark() const { return FByteOrderMark; }
    const QString& DataFile() const { return FDataFile; }
    void CheckWritable() const;

private:
    // The appended records not written yet, and the table as the file holds it
    // without them.
    struct TPending {
        QByteArray Bytes;
        int64_t From = 0;
        std::size_t Records = 0;
        bool EndsWithBreak = true;
        // The last record before a line break was added to it.
        std::optional<TSpan> Last;
    };

    // Gives the records found by a scan their former places where they can keep them.
    void KeepPlaces(std::vector<TSpan>& spans, bool unchanged);
    // Scans again when the file is not as this object last left it.
    void Synchronize();
    void Remember();
    std::vector<TSpan>::iterator SpanOf(const TRecord& record);
    // Whether the record's text in the file reads as its values: an update that
    // changes nothing keeps the file's bytes (another program's spelling and quotes).
    bool Holds(const TSpan& span, const TRecord& record) const;
    // Replaces the bytes of the record with bytes (empty: removes it).
    void ReplaceSpan(std::vector<TSpan>::iterator span, const QByteArray& bytes);
    // Whether the records' part of the file ends with a line break (or is empty).
    bool ContentEndsWithBreak() const;
    // Writes the appended records that wait; a failure forgets them.
    void WritePending();
    void DropPending();

    QString FDataFile;
    TOpenMode FMode;
    TTextDataFile FFile;
    bool FByteOrderMark = false;
    std::vector<TSpan> FSpans;
    uint64_t FNextPlace = 1;
    int64_t FRecordsStart = 0;
    // Where the records end: the file's size, less a final end-of-file character.
    int64_t FContentEnd = 0;
    bool FEndsWithBreak = true;
    std::optional<TTextDataFile::TStamp> FKnown;
    bool FBatch = false;
    TPending FPending;
};
