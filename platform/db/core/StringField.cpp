/*
 * Stores text and converts it to and from numbers, booleans and dates by way of that text. Every
 * write ends in SetAsString, which stores through SetStorableText limited to Size. Reads parse
 * AsString, and an empty text reads as 0, false or a zero date rather than raising.
 */
#include "platform/db/core/StringField.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/FieldText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

// Size serves as both the byte limit and the display width.
TStringField::TStringField(int size) : TField(TFieldType::ftString, size, size, Qt::AlignLeft) {}

QString TStringField::ValueText(const TFieldValue& value) const {
    return value.AsText();
}

void TStringField::SetAsString(const QString& value) {
    SetStorableText(value, Size());
}

int32_t TStringField::AsInteger() const {
    const QString text = AsString();
    if (text.isEmpty()) {
        return 0;
    }
    const int64_t value = TextToInteger(text);
    // TextToInteger gives 64 bits; a text such as "3000000000" parses but is refused here as not a
    // 32-bit integer.
    if (value < INT32_MIN || value > INT32_MAX) {
        throw EConvertError(Format(SInvalidInteger, {text}));
    }
    return static_cast<int32_t>(value);
}

void TStringField::SetAsInteger(int32_t value) {
    SetAsString(QString::number(value));
}

double TStringField::AsFloat() const {
    const QString text = AsString();
    return text.isEmpty() ? 0.0 : TextToFloat(text);
}

void TStringField::SetAsFloat(double value) {
    SetAsString(FloatToText(value));
}

bool TStringField::AsBoolean() const {
    const QString text = AsString();
    // Only the first character counts: "Yes" and "true" give true, "No" and "1" give false.
    return !text.isEmpty() && QStringLiteral("TtYy").contains(text[0]);
}

void TStringField::SetAsBoolean(bool value) {
    // Written as text, so AsBoolean reads it back through its first letter.
    SetAsString(value ? QStringLiteral("T") : QStringLiteral("F"));
}

TDateTime TStringField::AsDateTime() const {
    const QString text = AsString();
    return text.isEmpty() ? 0.0 : StrToDateTime(text);
}

void TStringField::SetAsDateTime(TDateTime value) {
    SetAsString(DateTimeToStr(value));
}

QVariant TStringField::Value() const {
    return IsNull() ? QVariant() : QVariant(AsString());
}
