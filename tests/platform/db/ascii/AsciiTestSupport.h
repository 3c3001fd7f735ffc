#pragma once

#include "platform/db/core/Record.h"
#include "tests/platform/db/support/EngineErrors.h"
#include "tests/support/TempDir.h"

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

// The values of every record, read through the driver.
std::vector<std::vector<TFieldValue>> ReadValues(const QString& dataFile);

// A short text of a value for failure messages and case tables.
std::string ValueText(const TFieldValue& value);
