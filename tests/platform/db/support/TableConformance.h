#pragma once

#include "platform/db/core/TableDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <QString>
#include <QStringList>

// The conformance suite every table driver's tests run: a driver creates tables,
// writes records, reads them back, updates, deletes and empties them, keeps them
// across a reopen, holds every type it claims with every sample value, refuses
// every type it cannot hold with the clear message, and meets damaged files with
// EDBEngineError only (every truncation of every file of a table, and seeded
// random byte changes), never with a crash, a hang or another exception.
//
// A driver's test program links the target table_conformance and instantiates the
// suite once per flavour of its format:
//
//   INSTANTIATE_TEST_SUITE_P(Ascii, TableConformance,
//                            testing::Values(AsciiConformance()), ConformanceName);
//
// The suite works on the driver alone (TTableDriver and TTableFile), and then
// through TTable objects, which it makes use the driver for the flavour's Type
// (TTableDriverOverride) with the flavour's password in the session.

// One field type as the suite checks it.
struct TConformanceField {
    TFieldType DataType = TFieldType::ftUnknown;
    // The size CreateTable is given (characters, bytes, decimals, blob leader).
    int Size = 0;
    // What the driver's structure says when read back; ftUnknown and -1 mean
    // DataType and Size.
    TFieldType ReadType = TFieldType::ftUnknown;
    int ReadSize = -1;
    // Values written and read back unchanged (NULL is always checked too). Empty:
    // SampleValues(DataType, Size).
    std::vector<TFieldValue> Values = {};
};

// One flavour of one driver.
struct TConformanceDriver {
    // Names the instantiation's tests: letters, digits and underscores.
    QString Name;
    // The driver under test; it must outlive the test program's run.
    std::function<const TTableDriver&()> Driver;
    // The structure's Type, Level and Password given to CreateTable; the password
    // is also the one passed to ReadStructure and Open.
    TTableType Type = TTableType::ttDefault;
    int Level = 0;
    QString Password;
    // Every type the format holds, with its sizes; at least one.
    std::vector<TConformanceField> HeldTypes;
    // Types the format cannot hold: CheckStructure and CreateTable raise
    // EDBEngineError InvalidFieldType with STypeNotStorable naming the field.
    std::vector<TConformanceField> RefusedTypes;
    // Field names the format keeps as written (Windows-1252 letters, blanks, ...).
    QStringList AcceptedNames;
    // Field names CheckStructure refuses with EDBEngineError InvalidFieldName.
    QStringList RefusedNames;
    // Records of the bulk round trip.
    int ManyRecords = 1000;
    // Seeded random damages of a small table (each changes a few bytes of one file).
    int RandomDamages = 500;
};

// The suite's sample values of a type at a size: boundaries, Windows-1252 text,
// blobs from 1 byte to 100,000 bytes across every block-size edge, dates from
// 1 Jan 0001 to 31 Dec 9999, times with milliseconds. A driver may start from
// them and add or drop values for its TConformanceField::Values.
std::vector<TFieldValue> SampleValues(TFieldType type, int size = 0);

// The day count of a date (1 Jan 0001 = day 1), as TFieldValue::Date takes it.
int32_t DayNumber(int year, int month, int day);

// Reads a possibly damaged table through the driver and writes to it as a data
// set would (appends, a batch, an update, a deletion, a flush, a new reading).
// The driver may raise EDBEngineError anywhere; any other exception escapes to
// the caller. The damage tests of the suite run it, and so may a driver's own.
void ExerciseDamagedTable(const TTableDriver& driver, const QString& dataFile, const QStringList& passwords);

// Prints a flavour in test names: its Name.
std::string ConformanceName(const testing::TestParamInfo<TConformanceDriver>& info);

// Printed by GoogleTest in failure messages.
void PrintTo(const TConformanceDriver& driver, std::ostream* out);

class TableConformance : public testing::TestWithParam<TConformanceDriver> {};
