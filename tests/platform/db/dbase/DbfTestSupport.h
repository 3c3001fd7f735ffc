#pragma once

#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/TableDriver.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

// Helpers of the dBASE driver's tests: the driver, tables written and read
// through it, and .DBF and memo files made byte by byte as other programs write
// them.

const TTableDriver& DBaseDriver();

TFieldDefData Field(const QString& name, TFieldType type, int size = 0);
TTableStructure Structure(TTableType type, std::vector<TFieldDefData> fields);

using TRows = std::vector<std::vector<TFieldValue>>;

// Creates the table and appends the rows.
void CreateWithRows(const QString& dataFile, const TTableStructure& structure, const TRows& rows);
std::vector<TRecord> ReadAll(const QString& dataFile);
TRows ValuesOf(const std::vector<TRecord>& records);

QByteArray FileBytes(const QString& fileName);
void WriteBytes(const QString& fileName, const QByteArray& bytes);

// The error action raises; fails the test when it raises none or another kind.
EDBEngineError EngineErrorOf(const std::function<void()>& action);

// Names a parameterised test by its case's Name.
struct CaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        return info.param.Name;
    }
};

// A field descriptor of a hand-made .DBF.
struct THandField {
    QByteArray Name;
    char Letter = 'C';
    int Width = 1;
    int Decimals = 0;
};

// A .DBF as another program writes it: the header for the version and fields,
// then the records (each the deletion flag and the field texts, as given), then
// 0x1A.
QByteArray HandMadeDbf(uint8_t version, const std::vector<THandField>& fields,
                       const std::vector<QByteArray>& records, uint8_t languageDriver = 0x03);
// text left-aligned (or right-aligned) in width bytes, blank-padded.
QByteArray Padded(const QByteArray& text, int width, bool right = false);

// A dBASE III memo file: the header block, then each text ended with 0x1A 0x1A
// in its own 512-byte blocks (the first at block 1).
QByteArray DBase3Memo(const std::vector<QByteArray>& texts);
// A dBASE IV memo file with 512-byte blocks and each value in its own blocks.
QByteArray DBase4Memo(const std::vector<QByteArray>& values);
// A FoxPro memo file with 64-byte blocks, the first value at block 8.
QByteArray FoxProMemo(const std::vector<QByteArray>& values, uint16_t blockSize = 64);
// The first block of each value written by the memo makers above.
std::vector<int> MemoBlocks(const std::vector<QByteArray>& values, int blockSize, int overhead, int first);
