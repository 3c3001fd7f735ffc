/*
 * Base field: it holds a field's definition and display settings and reaches its value only
 * through the owning data set's GetFieldData and SetFieldData. Every typed accessor here raises
 * SFieldAccessError naming the type, so a subclass supports only the conversions it overrides.
 * AsString and Value both read through ValueText. Display setters report to the data set through
 * FieldLayoutChanged.
 */
#include "platform/db/core/Field.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/AssignVariant.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/DataSet.h"
#include "platform/rtl/Format.h"

TField::TField(TFieldType dataType, int size, int displayWidth, Qt::Alignment alignment)
    : FDataType(dataType), FSize(size), FDisplayWidth(displayWidth), FAlignment(alignment) {}

TField::~TField() = default;

void TField::SetFieldName(const QString& name) {
    // The name can change only while the set is closed; a field with no data set can always be
    // renamed.
    if (FDataSet != nullptr && FDataSet->Active()) {
        throw EDatabaseError(QString::fromLatin1(SDataSetOpen));
    }
    FFieldName = name;
}

void TField::SetSize(int size) {
    if (FDataSet != nullptr && FDataSet->Active()) {
        throw EDatabaseError(QString::fromLatin1(SDataSetOpen));
    }
    FSize = size;
}

int TField::Index() const {
    // A field with no data set has index -1.
    return FDataSet != nullptr ? FDataSet->Fields().IndexOf(this) : -1;
}

bool TField::CanModify() const {
    // All four conditions must hold: the field is not read-only, it has a data set, the set is
    // active, and the set allows changes.
    return !FReadOnly && FDataSet != nullptr && FDataSet->Active() && FDataSet->CanModify();
}

QString TField::AsString() const {
    // Subclasses override ValueText, which serves both AsString and the display and edit texts.
    return ValueText(Data());
}

void TField::SetAsString(const QString&) {
    AccessError(QStringLiteral("String"));
}

int32_t TField::AsInteger() const {
    AccessError(QStringLiteral("Integer"));
}

void TField::SetAsInteger(int32_t) {
    AccessError(QStringLiteral("Integer"));
}

double TField::AsFloat() const {
    AccessError(QStringLiteral("Float"));
}

void TField::SetAsFloat(double) {
    AccessError(QStringLiteral("Float"));
}

double TField::AsCurrency() const {
    AccessError(QStringLiteral("Currency"));
}

void TField::SetAsCurrency(double) {
    AccessError(QStringLiteral("Currency"));
}

bool TField::AsBoolean() const {
    AccessError(QStringLiteral("Boolean"));
}

void TField::SetAsBoolean(bool) {
    AccessError(QStringLiteral("Boolean"));
}

TDateTime TField::AsDateTime() const {
    AccessError(QStringLiteral("DateTime"));
}

void TField::SetAsDateTime(TDateTime) {
    AccessError(QStringLiteral("DateTime"));
}

QVariant TField::Value() const {
    // NULL gives an invalid QVariant; anything else gives the text form.
    return IsNull() ? QVariant() : QVariant(AsString());
}

void TField::SetValue(const QVariant& value) {
    AssignVariant(*this, value);
}

QString TField::ValueText(const TFieldValue&) const {
    return QString();
}

QString TField::ValueDisplayText(const TFieldValue& value) const {
    return ValueText(value);
}

QString TField::ValueEditText(const TFieldValue& value) const {
    return ValueText(value);
}

TFieldValue TField::Data() const {
    // A field with no data set reads as a default TFieldValue.
    return FDataSet != nullptr ? FDataSet->GetFieldData(*this) : TFieldValue();
}

void TField::SetData(const TFieldValue& value) {
    if (FDataSet == nullptr) {
        // Writing without a data set raises SNotEditing.
        throw EDatabaseError(QString::fromLatin1(SNotEditing));
    }
    FDataSet->SetFieldData(*this, value);
}

void TField::SetStorableText(const QString& text, int maxBytes) {
    // The text is converted to the set's code page and limited to maxBytes before it is stored; a
    // field with no data set uses a fixed code page.
    const int codePage = FDataSet != nullptr ? FDataSet->TextCodePage() : 1252;
    SetData(TFieldValue::Text(StorableText(text, codePage, maxBytes)));
}

void TField::SetDisplayLabel(const QString& label) {
    // Each display setter stores its value and then reports a layout change, even when the value
    // is unchanged.
    FDisplayLabel = label;
    LayoutChanged();
}

void TField::SetDisplayWidth(int width) {
    FDisplayWidth = width;
    LayoutChanged();
}

void TField::SetVisible(bool visible) {
    FVisible = visible;
    LayoutChanged();
}

void TField::SetAlignment(Qt::Alignment alignment) {
    FAlignment = alignment;
    LayoutChanged();
}

void TField::AccessError(const QString& typeName) const {
    throw EDatabaseError(Format(SFieldAccessError, {FFieldName, typeName}));
}

void TField::CheckRange(double value, double min, double max) const {
    // NaN lies in no range.
    if (!(value >= min && value <= max)) {
        // For example, CheckRange(10, 0, 5) raises SFieldRangeError with 10, the field's name, 0
        // and 5.
        throw EDatabaseError(Format(SFieldRangeError, {value, FFieldName, min, max}));
    }
}

void TField::LayoutChanged() {
    if (FDataSet != nullptr) {
        FDataSet->FieldLayoutChanged();
    }
}
