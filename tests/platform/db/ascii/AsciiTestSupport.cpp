/*
 * Implements the helpers the ASCII driver tests share. They write a table's schema and data into a
 * temporary folder and read every record back as rows of values. They compare rows with readable
 * failure messages, capture the engine error of opening or inspecting a table, and find a file's
 * inode.
 */
#include "tests/platform/db/ascii/AsciiTestSupport.h"

#include "platform/db/ascii/AsciiDriver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

// Writes the schema first and returns the data file's path, so callers can hand it straight to the
// driver.
QString AsciiTableFiles::Write(const QByteArray& schema, const QByteArray& data) {
    FDir.WriteFile(QStringLiteral("T.SCH"), schema);
    return FDir.WriteFile(QStringLiteral("T.TXT"), data);
}

TFieldValue Text(const char* utf8) {
    return TFieldValue::Text(QString::fromUtf8(utf8));
}

uint64_t InodeOf(const QString& fileName) {
    struct stat status {};
    // A failed stat is recorded as a test failure; the zero-initialized status then gives inode 0.
    EXPECT_EQ(::stat(QFile::encodeName(fileName).constData(), &status), 0);
    return status.st_ino;
}

std::vector<std::vector<TFieldValue>> ReadValues(const QString& dataFile) {
    std::vector<std::vector<TFieldValue>> rows;
    // Opens the table read-only and keeps only each record's values.
    for (const TRecord& record : AsciiDriver().Open(dataFile, TOpenMode::omRead, {})->ReadRecords()) {
        rows.push_back(record.Values);
    }
    return rows;
}

void ExpectRows(const std::vector<std::vector<TFieldValue>>& rows,
                const std::vector<std::vector<TFieldValue>>& expected) {
    // Size mismatches stop the comparison through ASSERT before any indexing past the shorter row.
    // Value mismatches use EXPECT, so every differing field is reported.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), expected[r].size());
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            // Compares with == inside EXPECT_TRUE and prints both sides through ValueText.
            EXPECT_TRUE(rows[r][f] == expected[r][f])
                << "record " << r << " field " << f << ": " << ValueText(rows[r][f]) << " instead of "
                << ValueText(expected[r][f]);
        }
    }
}

// Opening uses read-write mode; the other path only reads the structure. One case table can thus
// test both entry points.
EDBEngineError AsciiErrorOf(const QString& dataFile, bool open) {
    return EngineErrorOf([&] {
        if (open) {
            AsciiDriver().Open(dataFile, TOpenMode::omReadWrite, {});
        } else {
            AsciiDriver().ReadStructure(dataFile, {});
        }
    });
}

std::string ValueText(const TFieldValue& value) {
    using K = TFieldValue::TKind;
    switch (value.Kind()) {
    case K::Null:
        return "NULL";
    case K::Integer:
        return std::to_string(value.AsInteger());
    case K::Float:
        // 17 significant digits are enough to tell any two different doubles apart.
        return QByteArray::number(value.AsFloat(), 'g', 17).toStdString();
    case K::Boolean:
        return value.AsBoolean() ? "True" : "False";
    case K::Text:
        return "'" + value.AsText().toStdString() + "'";
    case K::Date:
        // Dates, times and timestamps print as raw numbers (day number, milliseconds), not
        // calendar text.
        return "day " + std::to_string(value.AsDate());
    case K::Time:
        return "ms " + std::to_string(value.AsTime());
    case K::DateTime:
        return "at " + QByteArray::number(value.AsDateTime(), 'f', 0).toStdString();
    default:
        return "?";
    }
}
