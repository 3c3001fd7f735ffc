#pragma once

#include "platform/db/ascii/AsciiSchema.h"
#include "platform/db/ascii/TextDataFile.h"
#include "platform/db/core/TableDriver.h"
#include "platform/db/core/TableFile.h"

#include <optional>
#include <vector>

// An open ASCII table: a record per line of the .TXT file, as its .SCH schema
// describes. Lines end with CR LF (reading takes LF too and a last line without
// a break); empty lines are no records; a DOS end-of-file character at the very
// end is ignored. Appends go to the end, a FIXED record changed to a line of the
// same length is rewritten in place, and every other change rewrites the file
// from that line on, in place. In a batch the appended lines wait in memory and
// go to the end in one write at EndBatch.
//
// A record's Place names its line for as long as this object lives: reading the
// file again keeps the places of the lines that are still where they were with
// the same bytes (all of them while the file is as this object last left it), and
// gives new ones to the others (so a stale place is "Record not found.", never
// another record).
class TAsciiTableFile final : public TTableFile {
public:
    TAsciiTableFile(const QString& dataFile, TAsciiSchema schema, TOpenMode mode);

    const TTableStructure& Structure() const override { return FStructure; }
    std::vector<TRecord> ReadRecords() override;
    void AppendRecord(TRecord& record) override;
    void UpdateRecord(const TRecord& record) override;
    void DeleteRecord(const TRecord& record) override;
    void Empty() override;
    void Flush(const std::vector<const TRecord*>& records) override;
    void BeginBatch() override { FBatch = true; }
    void EndBatch() override;

private:
    struct TLine {
        uint64_t Place = 0;
        int64_t Offset = 0;
        // With the line break.
        int64_t Length = 0;
        // 0 (the last line), 1 (LF) or 2 (CR LF).
        int BreakLength = 0;
        // From 1, counting empty lines, for messages.
        int64_t Number = 0;
        // Of the line's bytes: tells a line another program left alone.
        size_t Hash = 0;
    };
    // The appended lines not written yet, and the table as the file holds it
    // without them.
    struct TPending {
        QByteArray Bytes;
        int64_t From = 0;
        std::size_t Lines = 0;
        bool EndsWithBreak = true;
        // The last line before a line break was added to it.
        std::optional<TLine> Last;
    };

    // Finds the lines of the file's content and answers it.
    QByteArray Scan();
    // Gives the lines found by a scan their former places where they can keep them.
    void KeepPlaces(std::vector<TLine>& lines, bool unchanged);
    // Scans again when the file is not as this object last left it.
    void Synchronize();
    void Remember();
    void CheckWritable() const;
    std::vector<TLine>::iterator LineOf(const TRecord& record);
    // The record's line, raising with the table named.
    QByteArray LineText(const TRecord& record) const;
    // Replaces the bytes of the line with bytes (empty: removes it).
    void ReplaceLine(std::vector<TLine>::iterator line, const QByteArray& bytes);
    // Writes the appended lines that wait; a failure forgets them.
    void WritePending();
    void DropPending();
    [[noreturn]] void Corrupt(const TLine& line, int field) const;

    QString FDataFile;
    TAsciiSchema FSchema;
    TTableStructure FStructure;
    TOpenMode FMode;
    TTextDataFile FFile;
    std::vector<TLine> FLines;
    uint64_t FNextPlace = 1;
    // Where the records end: the file's size, less a final end-of-file character.
    int64_t FContentEnd = 0;
    bool FEndsWithBreak = true;
    std::optional<TTextDataFile::TStamp> FKnown;
    bool FBatch = false;
    TPending FPending;
};
