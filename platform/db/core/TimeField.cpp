/*
 * A time-of-day field built on the date-time field: values are stored as TFieldValue times in
 * milliseconds, and a null value gives an empty QVariant.
 */
#include "platform/db/core/TimeField.h"

TTimeField::TTimeField() : TDateTimeField(TFieldType::ftTime, 10) {}

QVariant TTimeField::Value() const {
    return IsNull() ? QVariant() : QVariant(DateTimeToQTime(AsDateTime()));
}

TFieldValue TTimeField::FromDateTime(TDateTime value) const {
    return TFieldValue::Time(DateTimeToMSecs(value));
}

TDateTime TTimeField::ToDateTime(const TFieldValue& value) const {
    // A null stored value reads as zero, before CheckStoredValue can see it.
    if (value.IsNull())
        return 0.0;
    CheckStoredValue(value);
    return MSecsToDateTime(value.AsTime());
}

QString TTimeField::DateTimeText(TDateTime value) const {
    return TimeToStr(value);
}

TDateTime TTimeField::TextToDateTime(const QString& text) const {
    return StrToTime(text);
}
