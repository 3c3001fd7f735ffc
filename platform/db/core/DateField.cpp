/*
 * Stores a date as a day count through TFieldValue::Date and converts it through TDateTime for
 * reading, writing and text.
 */
#include "platform/db/core/DateField.h"

TDateField::TDateField() : TDateTimeField(TFieldType::ftDate, 10) {}

QVariant TDateField::Value() const {
    return IsNull() ? QVariant() : QVariant(DateTimeToQDate(AsDateTime()));
}

TFieldValue TDateField::FromDateTime(TDateTime value) const {
    return TFieldValue::Date(DateTimeToDays(value));
}

TDateTime TDateField::ToDateTime(const TFieldValue& value) const {
    if (value.IsNull())
        return 0.0;
    // A stored day count is range-checked before conversion; NULL reads as 0 without a check.
    CheckStoredValue(value);
    return DaysToDateTime(value.AsDate());
}

QString TDateField::DateTimeText(TDateTime value) const {
    return DateToStr(value);
}

TDateTime TDateField::TextToDateTime(const QString& text) const {
    return StrToDate(text);
}
