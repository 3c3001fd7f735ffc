#pragma once

#include "platform/db/core/FieldType.h"
#include "platform/db/core/FieldValue.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QVariant>
#include <Qt>

class TDataSet;

// One field of a data set. It reads and writes its value in the data set's
// current record: the edit buffer while the set is in edit or insert state. A
// field without a value (NULL) reads as "", 0, False or date 0. Writing needs the
// set in edit or insert state ("Dataset not in edit or insert mode").
//
// Fields are made by their data set: one per field definition at Open, or
// declared before Open with TDataSet::AddField (persistent fields).
class TField {
public:
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const QString& FieldName() const { return FFieldName; }
    // Only while the data set is closed.
    void SetFieldName(const QString& name);
    TFieldType DataType() const { return FDataType; }
    // Bytes of a string field (in its table's code page) and of a Bytes field,
    // decimals of a BCD field, the in-record part of a blob; 0 for the other types.
    int Size() const { return FSize; }
    void SetSize(int size);
    // The field's place in its data set's Fields; -1 when it has none.
    int Index() const;
    // The field's place in the table's structure, from 1; 0 while not bound.
    int FieldNo() const { return FFieldNo; }
    TDataSet* DataSet() const { return FDataSet; }
    bool IsBlob() const { return IsBlobType(FDataType); }

    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    // Not read-only, and its data set is open and can be modified.
    bool CanModify() const;

    bool IsNull() const { return Data().IsNull(); }
    // Sets the field to NULL.
    void Clear() { SetData(TFieldValue::Null()); }

    // Conversions. A conversion the type does not offer raises EDatabaseError
    // "Cannot access field '%s' as type %s"; text that does not convert raises
    // EConvertError; a number outside the type's range raises EDatabaseError
    // "%g is not a valid value for field '%s'. The allowed range is %g to %g".
    virtual QString AsString() const;
    virtual void SetAsString(const QString& value);
    virtual int32_t AsInteger() const;
    virtual void SetAsInteger(int32_t value);
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value);
    virtual double AsCurrency() const;
    virtual void SetAsCurrency(double value);
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool value);
    virtual TDateTime AsDateTime() const;
    virtual void SetAsDateTime(TDateTime value);
    // NULL is an invalid QVariant; otherwise QString, int, qlonglong, double,
    // bool, QDate, QTime, QDateTime or QByteArray by the type.
    virtual QVariant Value() const;
    // Converts by the variant's type through the setters above; an invalid or
    // null variant clears the field.
    virtual void SetValue(const QVariant& value);

    // The text shown in controls and grids ("(Memo)" for a memo, the currency
    // format for money, ...), and the text edited (AsString for most types).
    QString DisplayText() const { return ValueDisplayText(Data()); }
    QString Text() const { return ValueEditText(Data()); }
    void SetText(const QString& text) { SetAsString(text); }

    // The texts of a value of this field that is not necessarily the current one
    // (grids, filters): as AsString, DisplayText and Text give them.
    virtual QString ValueText(const TFieldValue& value) const;
    virtual QString ValueDisplayText(const TFieldValue& value) const;
    virtual QString ValueEditText(const TFieldValue& value) const;

    // The field's raw value in the current record, and writing it.
    TFieldValue Data() const;
    void SetData(const TFieldValue& value);

    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const QString& label);
    // In characters.
    int DisplayWidth() const { return FDisplayWidth; }
    void SetDisplayWidth(int width);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);

protected:
    TField(TFieldType dataType, int size, int displayWidth, Qt::Alignment alignment);

    // Raises "Cannot access field '%s' as type %s".
    [[noreturn]] void AccessError(const QString& typeName) const;
    // Raises the range message unless min <= value <= max.
    void CheckRange(double value, double min, double max) const;
    // Writes text as the data set's table stores it: at most maxBytes bytes of
    // its code page (no limit when negative), "?" for a character it lacks.
    void SetStorableText(const QString& text, int maxBytes);
    // Lets a subclass that stands for several types take the definition's type.
    void SetDataType(TFieldType dataType) { FDataType = dataType; }

private:
    friend class TDataSet;

    // The field's data set changed something shown (label, width, visibility).
    void LayoutChanged();

    TDataSet* FDataSet = nullptr;
    QString FFieldName;
    TFieldType FDataType;
    int FSize = 0;
    int FFieldNo = 0;
    bool FRequired = false;
    bool FReadOnly = false;
    bool FVisible = true;
    // Declared with AddField: lives from its declaration until the data set dies.
    bool FPersistent = false;
    QString FDisplayLabel;
    int FDisplayWidth = 0;
    Qt::Alignment FAlignment;
};
