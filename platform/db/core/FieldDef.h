#pragma once

#include "platform/db/core/TableStructure.h"

#include <memory>

class TField;

// The definition of one field of a table: name, type, size, required flag.
class TFieldDef {
public:
    TFieldDef(TFieldDefData data, int fieldNo) : FData(std::move(data)), FFieldNo(fieldNo) {}

    const QString& Name() const { return FData.Name; }
    void SetName(const QString& name) { FData.Name = name; }
    TFieldType DataType() const { return FData.DataType; }
    void SetDataType(TFieldType dataType) { FData.DataType = dataType; }
    int Size() const { return FData.Size; }
    void SetSize(int size) { FData.Size = size; }
    bool Required() const { return FData.Required; }
    void SetRequired(bool required) { FData.Required = required; }
    int Precision() const { return FData.Precision; }
    void SetPrecision(int precision) { FData.Precision = precision; }
    // The field's place in the table, from 1.
    int FieldNo() const { return FFieldNo; }

    const TFieldDefData& Data() const { return FData; }
    // A field of the class for the type (TStringField for ftString, ...), not yet
    // part of a data set; null for ftUnknown.
    std::unique_ptr<TField> CreateField() const;

private:
    TFieldDefData FData;
    int FFieldNo;
};

// A field of the class for the type, with the size given; null for ftUnknown.
std::unique_ptr<TField> CreateFieldOfType(TFieldType type, int size);
