#pragma once

#include "platform/db/core/TableStructure.h"

#include <vector>

#include <QByteArray>
#include <QString>

// The schema of an ASCII table: the .SCH file beside the .TXT, an INI-like text
// with one section named after the table:
//
//   [MERGE]
//   FILETYPE=FIXED            FIXED (columns at offsets) or VARYING (separated)
//   CHARSET=ANSIINTL          "ascii" is code page 437, "UTF8" (or "UTF-8") UTF-8,
//                             every other name 1252
//   DELIMITER="               VARYING: what encloses text values
//   SEPARATOR=,               VARYING: what separates the fields
//   Field1=Name,CHAR,24,00,00 name, type, width, decimals, offset
//
// Field types: CHAR, SHORT and NUMBER (Smallint), LONGINT, FLOAT, BOOL, DATE,
// TIME, TIMESTAMP.

enum class TAsciiFileType { Fixed, Varying };
enum class TAsciiFieldType { Char, Short, Number, LongInt, Float, Bool, Date, Time, TimeStamp };

struct TAsciiField {
    QString Name;
    TAsciiFieldType Type = TAsciiFieldType::Char;
    int Width = 0;
    int Decimals = 0;
    // FIXED: the first column of the field in a line, from 0.
    int Offset = 0;
};

struct TAsciiSchema {
    QString TableName;
    TAsciiFileType FileType = TAsciiFileType::Fixed;
    QString CharSet = QStringLiteral("ANSIINTL");
    // 437 for CHARSET=ascii, UTF-8 (Utf8CodePage) for UTF8, else 1252.
    int CodePage = 1252;
    char Delimiter = '"';
    char Separator = ',';
    std::vector<TAsciiField> Fields;

    // FIXED: the columns of a whole line.
    int LineWidth() const;
};

// Reads the schema of the table tableName (the data file's base name) from the
// file, whose own text (names) is UTF-8 when its bytes are (as the data file's),
// else in its CHARSET. A missing file raises EDBEngineError NoSuchTable, a
// schema without the table's section or with a line it cannot use
// CorruptHeader, each naming the .SCH file and saying what it should hold.
TAsciiSchema ReadAsciiSchema(const QString& schemaFile, const QString& tableName);
// The file's text, lines ended by CR LF.
QByteArray AsciiSchemaText(const TAsciiSchema& schema);

// Raises EDBEngineError when an ASCII table cannot hold the structure: a type it
// has no column type for (InvalidFieldType, STypeNotStorable), a name with a
// comma or a line break or without a Windows-1252 spelling (InvalidFieldName),
// two names equal but for case (NameNotUnique), a size outside 1..255, no fields,
// an index or a password (NotSupported).
void CheckAsciiStructure(const TTableStructure& structure);
// The FIXED schema CreateTable writes for a checked structure, in its code page
// where a schema can name it (437, UTF-8), else ANSIINTL.
TAsciiSchema AsciiSchemaFor(const TTableStructure& structure, const QString& tableName);
// The structure the schema describes.
TTableStructure StructureOf(const TAsciiSchema& schema);
