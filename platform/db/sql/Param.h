#pragma once

#include "platform/db/core/FieldType.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

#include <QString>
#include <QVariant>

// A value a query's statement takes as ":name". It is always data: a quote, a
// "%" or any SQL in it stays part of the value.
class TParam {
public:
    explicit TParam(QString name) : FName(std::move(name)) {}

    const QString& Name() const { return FName; }
    // The type of the value last set: ftString, ftInteger, ftFloat, ftBoolean,
    // ftDateTime; ftUnknown while the parameter has no value.
    TFieldType DataType() const { return FDataType; }
    bool IsNull() const { return FDataType == TFieldType::ftUnknown; }
    void Clear();

    // The getters convert the value as fields do: a text that is no number raises
    // EConvertError, a parameter without a value answers "", 0 or False.
    QString AsString() const;
    void SetAsString(const QString& value);
    int32_t AsInteger() const;
    void SetAsInteger(int32_t value);
    double AsFloat() const;
    void SetAsFloat(double value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);

    // Strings, integers, floats, Booleans, QDate and QDateTime; an invalid or null
    // QVariant clears the parameter.
    QVariant Value() const { return FValue; }
    void SetValue(const QVariant& value);

private:
    void Set(TFieldType type, QVariant value);

    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    QVariant FValue;
};
