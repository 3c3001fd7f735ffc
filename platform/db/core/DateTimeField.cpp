/*
 * Converts between TDateTime moments, stored TFieldValue date-times and text. Writes pass through
 * SetAsDateTime, which checks the moment against FirstDateTime and LastDateTime before
 * FromDateTime stores it. Reads pass through ToDateTime. Subclasses change the stored form by
 * overriding FromDateTime and ToDateTime, and the text form by overriding DateTimeText and
 * TextToDateTime.
 */
#include "platform/db/core/DateTimeField.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

namespace {

// The first and last moments a table holds: 1 Jan 0001 and 31 Dec 9999 23:59:59.999.
constexpr double FirstDateTime = 1 - DateDelta;
constexpr double LastDateTime = 3652059 - DateDelta + 0.99999998;

} // namespace

TDateTimeField::TDateTimeField() : TDateTimeField(TFieldType::ftDateTime, 18) {}

TDateTimeField::TDateTimeField(TFieldType dataType, int displayWidth)
    : TField(dataType, 0, displayWidth, Qt::AlignLeft) {}

QString TDateTimeField::ValueText(const TFieldValue& value) const {
    return value.IsNull() ? QString() : DateTimeText(ToDateTime(value));
}

void TDateTimeField::SetAsString(const QString& value) {
    // Blank or whitespace-only text clears the field to NULL instead of being parsed.
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    SetAsDateTime(TextToDateTime(value));
}

TDateTime TDateTimeField::AsDateTime() const {
    const TFieldValue value = Data();
    return value.IsNull() ? 0.0 : ToDateTime(value);
}

void TDateTimeField::SetAsDateTime(TDateTime value) {
    // The range check comes before conversion, so an out-of-range moment is never stored.
    CheckRange(value, FirstDateTime, LastDateTime);
    SetData(FromDateTime(value));
}

QVariant TDateTimeField::Value() const {
    return IsNull() ? QVariant() : QVariant(DateTimeToQDateTime(AsDateTime()));
}

TFieldValue TDateTimeField::FromDateTime(TDateTime value) const {
    const double days = DateTimeToDays(value);
    // The stored value is a millisecond count: a day count of 2 and 1000 ms into the day give 2 *
    // MSecsPerDay + 1000.
    return TFieldValue::DateTime(days * MSecsPerDay + DateTimeToMSecs(value));
}

TDateTime TDateTimeField::ToDateTime(const TFieldValue& value) const {
    if (value.IsNull())
        return 0.0;
    int32_t days = 0;
    int32_t time = 0;
    // When the split fails, CheckStoredValue raises SFieldDateOutOfRange for a value outside the
    // date range.
    if (!SplitDateTimeValue(value.AsDateTime(), days, time))
        CheckStoredValue(value);
    return DaysAndMSecsToDateTime(days, time);
}

void TDateTimeField::CheckStoredValue(const TFieldValue& value) const {
    if (!IsInDateRange(value))
        throw EDatabaseError(Format(SFieldDateOutOfRange, {FieldName()}));
}

QString TDateTimeField::DateTimeText(TDateTime value) const {
    return DateTimeToStr(value);
}

TDateTime TDateTimeField::TextToDateTime(const QString& text) const {
    return StrToDateTime(text);
}
