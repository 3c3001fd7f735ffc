#pragma once

#include "platform/db/core/TableDriver.h"

// Text tables: the records in a text file (.TXT, or .CSV), the fields in a schema
// file beside it (.SCH, found case-blind). CreateTable writes FIXED tables of
// CHAR, SHORT, LONGINT, BOOL, FLOAT, DATE, TIME and TIMESTAMP columns; reading
// takes FIXED and VARYING tables (AsciiSchema.h, AsciiRecords.h). A data file
// with no schema beside it is read and written as CSV (CsvTableFile.h); a CSV
// file is not created, restructured or replaced (its columns are those of its
// first line): CreateTable refuses a .CSV name and a data file without a schema.
// Other field types are refused. Text tables have no indexes and no passwords.
class TAsciiDriver final : public TTableDriver {
public:
    QString DefaultExtension() const override;
    QStringList FamilyPatterns() const override;
    void CheckStructure(const TTableStructure& structure) const override;
    TTableStructure ReadStructure(const QString& dataFile, const QStringList& passwords) const override;
    void CreateTable(const QString& dataFile, const TTableStructure& structure) const override;
    std::unique_ptr<TTableFile> Open(const QString& dataFile, TOpenMode mode,
                                     const QStringList& passwords) const override;
};

// The driver's one instance.
const TTableDriver& AsciiDriver();

// Why a CSV file is not created, restructured or replaced.
inline constexpr const char* SCsvNotCreated =
    "A CSV file is not created, restructured or replaced here: its columns are those of its first line. "
    "Make or change it in a spreadsheet, or create a text table (.TXT) instead.";

// Whether the text table's data file is a CSV file: it holds something and has
// no schema beside it. An empty one is no CSV file: it is a name kept for a new
// table (UniqueTableName.h), or nothing a table could be read from.
bool IsCsvDataFile(const QString& dataFile);
