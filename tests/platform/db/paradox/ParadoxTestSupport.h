#pragma once

#include "platform/db/core/FieldValue.h"
#include "platform/db/core/TableStructure.h"
#include "platform/db/paradox/ParadoxDriver.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Helpers of the Paradox driver's tests.

using TRows = std::vector<std::vector<TFieldValue>>;

const TParadoxDriver& Paradox();

TFieldDefData Def(const QString& name, TFieldType type, int size = 0);
// A structure of fields; key names the leading fields of a primary key.
TTableStructure Structure(std::initializer_list<TFieldDefData> fields, int level = 0,
                          const QStringList& key = {}, const QString& password = {});

// Appends the rows to the table (created before) and flushes.
void AppendRows(const QString& dataFile, const TRows& rows, const QStringList& passwords = {});
// Every record of the table, read through a new open.
TRows ReadRows(const QString& dataFile, const QStringList& passwords = {});

TFieldValue Text(const char* utf8);
TFieldValue Number(double value);

// Bytes of files.
QByteArray FileBytes(const QString& fileName);
void SetFileBytes(const QString& fileName, const QByteArray& bytes);
uint16_t LE16(const QByteArray& bytes, qsizetype at);
uint32_t LE32(const QByteArray& bytes, qsizetype at);
void PutLE16At(QByteArray& bytes, qsizetype at, uint16_t value);
void PutLE32At(QByteArray& bytes, qsizetype at, uint32_t value);
