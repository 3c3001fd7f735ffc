/*
 * Builds field definitions and table structures for the Paradox tests and drives the driver's
 * open, append, read and flush cycle. It also provides raw byte access to the table files.
 * AppendRows and ReadRows each open the table anew through Paradox(), so the files on disk are all
 * that connects one call to the next. The byte helpers read and write little-endian numbers at
 * given offsets, letting tests check or change headers directly.
 */
#include "tests/platform/db/paradox/ParadoxTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QFile>

const TParadoxDriver& Paradox() {
    return ParadoxDriver();
}

TFieldDefData Def(const QString& name, TFieldType type, int size) {
    TFieldDefData def;
    def.Name = name;
    def.DataType = type;
    def.Size = size;
    return def;
}

TTableStructure Structure(std::initializer_list<TFieldDefData> fields, int level, const QStringList& key,
                          const QString& password) {
    TTableStructure structure;
    structure.Type = TTableType::ttParadox;
    structure.Fields = fields;
    structure.Level = level;
    structure.Password = password;
    if (!key.isEmpty())
        structure.Indexes.push_back({QString(), key, TIndexOption::ixPrimary | TIndexOption::ixUnique});
    return structure;
}

void AppendRows(const QString& dataFile, const TRows& rows, const QStringList& passwords) {
    auto table = Paradox().Open(dataFile, TOpenMode::omReadWrite, passwords);
    // The existing records are read first so that the order passed to Flush covers the whole
    // table, not only the new rows.
    std::vector<TRecord> records = table->ReadRecords();
    for (const auto& values : rows) {
        TRecord record;
        record.Values = values;
        table->AppendRecord(record);
        records.push_back(record);
    }
    // A keyed table's records in key order, as a data set keeps them.
    const TTableStructure& structure = table->Structure();
    // Only the first index's fields count; with no index keyFields is 0 and the comparator always
    // returns false.
    const auto keyFields = structure.Indexes.empty() ? 0 : std::size_t(structure.Indexes[0].Fields.size());
    // The sort is stable, so records with equal keys, and every record of an unkeyed table, keep
    // their appended order.
    std::stable_sort(
        records.begin(), records.end(), [keyFields, &structure](const TRecord& a, const TRecord& b) {
            for (std::size_t i = 0; i < keyFields; ++i)
                if (const int order = CompareValues(a.Values[i], b.Values[i], structure.CodePage))
                    return order < 0;
            return false;
        });
    std::vector<const TRecord*> order;
    for (const TRecord& record : records)
        order.push_back(&record);
    // The pointers refer to elements of records, which is no longer resized after the sort, so
    // they stay valid through the Flush.
    table->Flush(order);
}

TRows ReadRows(const QString& dataFile, const QStringList& passwords) {
    TRows rows;
    // The table is opened read-only just for this read, and every record's values are copied into
    // the result.
    for (const TRecord& record : Paradox().Open(dataFile, TOpenMode::omRead, passwords)->ReadRecords())
        rows.push_back(record.Values);
    return rows;
}

TFieldValue Text(const char* utf8) {
    return TFieldValue::Text(QString::fromUtf8(utf8));
}

TFieldValue Number(double value) {
    return TFieldValue::Float(value);
}

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    // A failed open is reported without stopping the test, and the bytes returned are whatever
    // readAll gives.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

void SetFileBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // The file is truncated, so the bytes written replace the whole file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

uint16_t LE16(const QByteArray& bytes, qsizetype at) {
    // Low byte first, so the bytes 34 12 give 0x1234.
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

uint32_t LE32(const QByteArray& bytes, qsizetype at) {
    // Two 16-bit halves, low half first, so the result is little-endian as well.
    return uint32_t(LE16(bytes, at)) | uint32_t(LE16(bytes, at + 2)) << 16;
}

void PutLE16At(QByteArray& bytes, qsizetype at, uint16_t value) {
    // Writes in the same byte order that LE16 reads.
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

void PutLE32At(QByteArray& bytes, qsizetype at, uint32_t value) {
    PutLE16At(bytes, at, uint16_t(value & 0xFFFF));
    PutLE16At(bytes, at + 2, uint16_t(value >> 16));
}
