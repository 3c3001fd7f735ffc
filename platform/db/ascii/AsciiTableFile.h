#pragma once

#include "platform/db/ascii/AsciiSchema.h"
#include "platform/db/ascii/TextTableFile.h"

// An open ASCII table: a record per line of the .TXT file, as its .SCH schema
// describes. Lines end with CR LF (reading takes LF too and a last line without
// a break); empty lines are no records. Places and changes in place as
// TTextTableFile keeps them.
//
// The text is in the code page its bytes are: UTF-8 when the file starts with a
// UTF-8 byte order mark (which stays, and is no part of the first record) or
// holds valid UTF-8 with a character outside ASCII, whatever the schema's
// CHARSET says; else the schema's character set. Written text takes the same
// page, and a field's width counts its bytes there.
class TAsciiTableFile final : public TTextTableFile {
public:
    TAsciiTableFile(const QString& dataFile, TAsciiSchema schema, TOpenMode mode);

    const TTableStructure& Structure() const override { return FStructure; }

private:
    TContent FindRecords(QByteArrayView content, int64_t start) override;
    void ReadRecord(QByteArrayView text, const TSpan& span, TRecord& record) const override;
    QByteArray RecordText(const TRecord& record) const override;
    QByteArray LineBreak() const override { return QByteArrayLiteral("\r\n"); }
    [[noreturn]] void Corrupt(const TSpan& line, int field) const;

    TAsciiSchema FSchema;
    // The schema's own page, which FSchema.CodePage leaves for UTF-8.
    int FSchemaCodePage;
    TTableStructure FStructure;
};
