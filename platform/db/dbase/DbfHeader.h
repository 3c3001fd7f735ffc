#pragma once

#include "platform/db/core/FieldType.h"
#include "platform/db/core/TableStructure.h"

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

class TBinaryFile;

// The memo file a table's version byte calls for.
enum class TMemoFormat { None, Dbt3, Dbt4, Fpt };

// One field descriptor of a .DBF header.
struct TDbfField {
    QString Name;
    char Letter = 'C';
    int Width = 0;
    int Decimals = 0;
    // Where the field's text starts in the record (the deletion flag is byte 0).
    int Offset = 0;
    TFieldType Type = TFieldType::ftUnknown;

    bool IsMemo() const { return IsBlobType(Type); }
    friend bool operator==(const TDbfField&, const TDbfField&) = default;
};

// The header of a .DBF file: 32 bytes, a 32-byte descriptor per field, 0x0D.
struct TDbfHeader {
    uint8_t Version = 0x03;
    uint32_t RecordCount = 0;
    int HeaderSize = 0;
    int RecordSize = 0;
    // Byte 28: bit 0 says a production index (.MDX, .CDX) belongs to the table.
    uint8_t TableFlags = 0;
    uint8_t LanguageDriver = 0x03;
    std::vector<TDbfField> Fields;

    // ttFoxPro for FoxPro's version byte, ttDBase for every other.
    TTableType Flavour() const;
    TMemoFormat MemoFormat() const;
    // The code page the language driver byte names (DbfCodePageOf); 1252 for a
    // byte it does not know, which ReadDbfHeader refuses.
    int CodePage() const;
    bool HasMemoFields() const;
    bool HasProductionIndex() const { return (TableFlags & 0x01) != 0; }
};

// Reads the header of file and checks it against itself and against the file's
// size: every count, size and offset it gives lies inside the file, so nothing
// read through it can run past the end. A damaged header raises EDBEngineError
// naming the file (and the field where one is at fault); so does a language
// driver whose code page is unknown or not converted (NotSupported).
TDbfHeader ReadDbfHeader(const TBinaryFile& file);

// The header's bytes as a .DBF file starts, with today as the last update.
QByteArray DbfHeaderBytes(const TDbfHeader& header);
// Bytes 1..7 of the header: the last update (today) and the record count.
QByteArray DbfCountBytes(uint32_t recordCount);
