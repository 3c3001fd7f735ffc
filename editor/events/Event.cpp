/*
 * A stored calendar event with a date, a description and notice days, written and read in that
 * order as a double, a short string and a byte. The helpers format dates and month names and
 * derive the same day of the following year. Load rejects any date that is not finite or that
 * DateTimeToDays cannot convert.
 */
#include "editor/events/Event.h"

#include "foundation/storage/Storage.h"
#include "platform/rtl/Exceptions.h"

#include <array>
#include <cmath>

namespace brevanto {

DEFINE_STORED_CLASS(TEvent, TStored)

TEvent::TEvent(const QString& description, uint8_t noticeDays, TDateTime date)
    : FDate(date), FDescription(description), FNoticeDays(noticeDays) {}

void TEvent::AssignTo(TStored& dest) const {
    // Assigning to an object that is not a TEvent copies nothing.
    if (auto* target = dynamic_cast<TEvent*>(&dest)) {
        target->FDate = FDate;
        target->FDescription = FDescription;
        target->FNoticeDays = FNoticeDays;
    }
}

void TEvent::Load(TStorage& storage) {
    // The read order must match Store's write order, or every later field is misread.
    FDate = storage.ReadDouble();
    FDescription = storage.ReadShortString();
    FNoticeDays = storage.ReadByte();
    // The calendar sorts and shows events by their day: a date that is no day
    // of the years 1 to 9999 can only come from a damaged file.
    if (!std::isfinite(FDate))
        TStorage::RaiseInvalidFormat();
    try {
        DateTimeToDays(FDate);
    } catch (const EConvertError&) {
        TStorage::RaiseInvalidFormat();
    }
}

void TEvent::Store(TStorage& storage) const {
    storage.WriteDouble(FDate);
    storage.WriteShortString(FDescription);
    storage.WriteByte(FNoticeDays);
}

QString EventDescription(const TEvent& event) {
    // The description is cut to EventDescriptionLength characters, and a shorter one is returned
    // whole.
    return event.Description().left(EventDescriptionLength);
}

QString LongMonthName(int month) {
    static const std::array<const char*, 12> names = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
    // A month outside 1..12 gives an empty string.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString FormatEventDate(TDateTime date) {
    int year, month, day;
    DecodeDate(date, year, month, day);
    // For example, month 3 and day 5 give "March 5, " followed by the year.
    return QStringLiteral("%1 %2, %3").arg(LongMonthName(month)).arg(day).arg(year);
}

TDateTime SameDayNextYear(TDateTime date) {
    int year, month, day;
    DecodeDate(date, year, month, day);
    TDateTime next = 0;
    // When the day does not exist in the next year, the day before is used, so 29 February becomes
    // 28 February.
    if (TryEncodeDate(year + 1, month, day, next))
        return next;
    return EncodeDate(year + 1, month, day - 1);
}

} // namespace brevanto
