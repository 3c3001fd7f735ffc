#pragma once

#include "platform/db/core/TableDriver.h"

// ASCII tables: the records in a text file (.TXT), the fields in a schema file
// beside it (.SCH, found case-blind). CreateTable writes FIXED tables of CHAR,
// SHORT, LONGINT, BOOL, FLOAT, DATE, TIME and TIMESTAMP columns; reading takes
// FIXED and VARYING tables (AsciiSchema.h, AsciiRecords.h). Other field types
// are refused. ASCII tables have no indexes and no passwords.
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
