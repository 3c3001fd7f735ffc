#pragma once

#include "platform/db/core/FieldType.h"

#include <vector>

#include <QFlags>
#include <QString>
#include <QStringList>

// The table formats. ttDefault picks the format by the file's extension.
enum class TTableType { ttDefault, ttParadox, ttDBase, ttFoxPro, ttASCII };

// The format's name as messages show it: "Paradox", "dBASE", "FoxPro", "ASCII"
// ("Default" for ttDefault).
QString TableTypeName(TTableType type);

enum class TIndexOption {
    ixPrimary = 0x1,
    ixUnique = 0x2,
    ixDescending = 0x4,
    ixCaseInsensitive = 0x8,
};
Q_DECLARE_FLAGS(TIndexOptions, TIndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TIndexOptions)

// One field of a table's structure. Size: bytes of a string (in the table's
// code page) and of a Bytes field, the part of a blob kept in the record
// (Paradox), decimals of a BCD field; 0 for types without a size.
struct TFieldDefData {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
    bool Required = false;
    int Precision = 0;
    friend bool operator==(const TFieldDefData&, const TFieldDefData&) = default;
};

struct TIndexDefData {
    QString Name;
    QStringList Fields;
    TIndexOptions Options;
    friend bool operator==(const TIndexDefData&, const TIndexDefData&) = default;
};

// What a table is made of: the data a driver needs to create a table, and what it
// reads back from an existing one.
struct TTableStructure {
    TTableType Type = TTableType::ttDefault;
    std::vector<TFieldDefData> Fields;
    // Paradox: at most the primary key, whose fields are the first fields.
    std::vector<TIndexDefData> Indexes;
    // 0 = the driver's choice (Paradox: the lowest of 4, 5, 7 that holds the fields).
    int Level = 0;
    // CreateTable only: encrypt the table with it (Paradox).
    QString Password;

    // Filled when read from an open file: the file's code page, and why the table
    // may not be written (non-empty: every write raises "Table is read only.").
    int CodePage = 1252;
    QString ReadOnlyReason;
};
