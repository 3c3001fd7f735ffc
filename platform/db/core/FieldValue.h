#pragma once

#include "platform/db/core/FieldType.h"

#include <cstdint>
#include <variant>

#include <QByteArray>
#include <QString>

// One value of one field as a data set holds it in memory, and as the table
// drivers read and write it. The kind a field type uses:
//
//   String, Memo, FmtMemo                    Text: Unicode (each table driver
//                                              converts from and to its file's
//                                              code page)
//   Smallint, Integer, Word, AutoInc         Integer
//   Boolean                                  Boolean
//   Float, Currency                          Float
//   BCD                                      Decimal: "-123.4500", exact
//   Date                                     Date: days, 1 Jan 0001 = day 1
//   Time                                     Time: milliseconds since midnight
//   DateTime                                 DateTime: days * 86400000 + milliseconds
//   Bytes, VarBytes, Blob, Graphic, OLE,     Bytes (a graphic value keeps the class
//   TypedBinary                                library's 8-byte graphic header)
//
// and Null for a field without a value. An empty text is stored as Null.
class TFieldValue {
public:
    enum class TKind : uint8_t { Null, Integer, Float, Boolean, Text, Bytes, Date, Time, DateTime, Decimal };

    TFieldValue() = default;

    static TFieldValue Null() { return {}; }
    static TFieldValue Integer(int64_t value);
    static TFieldValue Float(double value);
    static TFieldValue Boolean(bool value);
    static TFieldValue Text(QString text);
    // Text is Unicode: bytes say nothing of their code page, so they are refused.
    static TFieldValue Text(const char*) = delete;
    static TFieldValue Text(const QByteArray&) = delete;
    static TFieldValue Bytes(QByteArray bytes);
    // Days counted from 1 Jan 0001 = day 1 (1 Jan 0100 = 36160, 4 May 1996 = 728783).
    static TFieldValue Date(int32_t days);
    // Milliseconds since midnight.
    static TFieldValue Time(int32_t msecs);
    // Days (as for Date) * 86400000 + milliseconds since midnight.
    static TFieldValue DateTime(double msecs);
    // An optional "-", decimal digits, an optional "." and more digits.
    static TFieldValue Decimal(QByteArray digits);

    TKind Kind() const { return FKind; }
    bool IsNull() const { return FKind == TKind::Null; }

    // The typed getters answer the value of their own kind and zero or empty for
    // any other kind.
    int64_t AsInteger() const { return FKind == TKind::Integer ? Get<int64_t>() : 0; }
    double AsFloat() const { return FKind == TKind::Float ? Get<double>() : 0.0; }
    bool AsBoolean() const { return FKind == TKind::Boolean && Get<int64_t>() != 0; }
    // A reference, so that reading text copies nothing.
    const QString& AsText() const;
    QByteArray AsBytes() const { return FKind == TKind::Bytes ? Get<QByteArray>() : QByteArray(); }
    int32_t AsDate() const { return FKind == TKind::Date ? static_cast<int32_t>(Get<int64_t>()) : 0; }
    int32_t AsTime() const { return FKind == TKind::Time ? static_cast<int32_t>(Get<int64_t>()) : 0; }
    double AsDateTime() const { return FKind == TKind::DateTime ? Get<double>() : 0.0; }
    QByteArray AsDecimal() const { return FKind == TKind::Decimal ? Get<QByteArray>() : QByteArray(); }

    friend bool operator==(const TFieldValue&, const TFieldValue&) = default;

private:
    // What a kind keeps: whole numbers, Booleans, dates and times an integer,
    // floats and date-times a double, bytes and decimals bytes, text text. One
    // of them at a time keeps a value small, and a table of many records with it.
    using TStorage = std::variant<std::monostate, int64_t, double, QByteArray, QString>;

    TFieldValue(TKind kind, TStorage value) : FKind(kind), FValue(std::move(value)) {}
    // Of the alternative the kind keeps.
    template <class T>
    const T& Get() const {
        return *std::get_if<T>(&FValue);
    }

    TKind FKind = TKind::Null;
    TStorage FValue;
};

// The kind of value a field of the type holds.
TFieldValue::TKind ValueKindOf(TFieldType type);

// The days a Date value may count: 1 Jan 0001 to 31 Dec 9999.
inline constexpr int32_t FirstDateDay = 1;
inline constexpr int32_t LastDateDay = 3652059;

// False for a Date or DateTime value outside the years 1 to 9999, a Time value
// outside its day, and a DateTime that is no number: a damaged value, which a
// driver reports as such instead of passing it on. True for any other value.
bool IsInDateRange(const TFieldValue& value);
// A DateTime value's day (as Date counts them) and milliseconds since midnight;
// false when it is not IsInDateRange.
bool SplitDateTimeValue(double msecs, int32_t& days, int32_t& time);

// Key order: negative, zero or positive. NULL comes first; numbers (Integer,
// Float, Decimal) compare by value, dates and times by value, Booleans False
// before True, bytes by their unsigned bytes, and text by the unsigned bytes it
// has in codePage, the code page of the table whose keys are ordered (so that a
// table's records keep the order of their stored keys). Values of unrelated
// kinds order by kind.
int CompareValues(const TFieldValue& value1, const TFieldValue& value2, int codePage);
