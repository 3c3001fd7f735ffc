#pragma once

#include "platform/db/core/Record.h"
#include "tests/platform/db/support/EngineErrors.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

// A folder with an ASCII table made from the texts of its two files.
class AsciiTableFiles {
public:
    // Writes T.TXT and T.SCH; answers the data file.
    QString Write(const QByteArray& schema, const QByteArray& data);
    QString DataFile() const { return FDir.File(QStringLiteral("T.TXT")); }
    QByteArray Data() const { return FDir.ReadFile(QStringLiteral("T.TXT")); }
    const TempDir& Dir() const { return FDir; }

private:
    TempDir FDir;
};

// The UTF-8 byte order mark a text file may start with.
inline const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// A text value from UTF-8.
TFieldValue Text(const char* utf8);

// The inode of the file, which changes in place keep.
uint64_t InodeOf(const QString& fileName);

// The values of every record, read through the driver.
std::vector<std::vector<TFieldValue>> ReadValues(const QString& dataFile);

// A short text of a value for failure messages and case tables.
std::string ValueText(const TFieldValue& value);

// Expects the rows to be the expected ones, value for value.
void ExpectRows(const std::vector<std::vector<TFieldValue>>& rows,
                const std::vector<std::vector<TFieldValue>>& expected);

// The engine error the driver raises for the data file when it opens the table
// (open) or when it reads its structure.
EDBEngineError AsciiErrorOf(const QString& dataFile, bool open);
