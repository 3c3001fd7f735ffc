#pragma once

#include "platform/db/Table.h"
#include "platform/db/TableDrivers.h"
#include "tests/platform/db/support/EngineErrors.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

#include <QString>

// Points the session at an alias file of the test's own while it lives.
class AliasFile {
public:
    explicit AliasFile(const QByteArray& text);
    ~AliasFile();
    AliasFile(const AliasFile&) = delete;
    AliasFile& operator=(const AliasFile&) = delete;

    const TempDir& Dir() const { return FDir; }

private:
    TempDir FDir;
    QString FFormer;
};

// The ASCII driver with what a test needs beside it: a primary key over the
// first fields, a reason to refuse writes, writes that fail after a number of
// them, and counts of writes and flushes. While a TestDriver::Installed lives,
// ".TXT" tables use it.
class TestDriver : public TTableDriver {
public:
    int KeyFields = 0;
    QString ReadOnlyReason;
    // Writes that succeed before each further one fails; -1: all succeed.
    int FailWritesAfter = -1;
    mutable int Writes = 0;
    mutable int Flushes = 0;

    QString DefaultExtension() const override;
    QStringList FamilyPatterns() const override;
    void CheckStructure(const TTableStructure& structure) const override;
    TTableStructure ReadStructure(const QString& dataFile, const QStringList& passwords) const override;
    void CreateTable(const QString& dataFile, const TTableStructure& structure) const override;
    std::unique_ptr<TTableFile> Open(const QString& dataFile, TOpenMode mode,
                                     const QStringList& passwords) const override;

    // The structure as this driver shows it.
    TTableStructure Shown(TTableStructure structure) const;
    // Counts a write, or fails it.
    void Write() const;

    TTableDriverOverride Installed{TTableType::ttASCII, *this};
};

// A table in the folder with fields Name (String 20), Age (Smallint), Born (Date).
std::unique_ptr<TTable> PeopleTable(const QString& folder,
                                    const QString& name = QStringLiteral("PEOPLE.TXT"));
// Creates the people table and appends the rows (name, age).
void CreatePeople(const QString& folder, const std::vector<std::pair<QString, int>>& rows,
                  const QString& name = QStringLiteral("PEOPLE.TXT"));
// The names of the open table's records from the first, leaving it on its last.
QStringList Names(TTable& table);
// Appends and posts a record of the name alone.
void AppendNamed(TTable& table, const QString& name);
