#pragma once

#include "foundation/storage/Stored.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

#include <QString>

namespace brevanto {

// The characters of a description the calendar shows and edits.
inline constexpr int EventDescriptionLength = 40;
// The notice days of a new event.
inline constexpr uint8_t DefaultNoticeDays = 14;
// The most notice days the calendar lets the user give.
inline constexpr int MaxNoticeDays = 180;
// The question before an event is deleted.
inline constexpr const char* SConfirmDeleteEvent = "Are you sure that you want to delete the event '%s'?";

// One event of the calendar: a day (only its year, month and day count), what it
// is, and how many days ahead of it the user is reminded of it.
class TEvent : public TStored {
    STORED_CLASS(TEvent)
public:
    TEvent(const QString& description, uint8_t noticeDays, TDateTime date);

    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime date) { FDate = date; }
    QString Description() const { return FDescription; }
    void SetDescription(const QString& text) { FDescription = text; }
    uint8_t NoticeDays() const { return FNoticeDays; }
    void SetNoticeDays(uint8_t days) { FNoticeDays = days; }

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

private:
    TDateTime FDate = 0;
    QString FDescription;
    uint8_t FNoticeDays = 0;
};

// The description as the calendar shows it: its first 40 characters.
QString EventDescription(const TEvent& event);

// The English name of month 1..12 ("January" .. "December").
QString LongMonthName(int month);
// The date as "March 10, 2004".
QString FormatEventDate(TDateTime date);
// The same month and day a year later; a day the later month lacks (29 February)
// becomes the day before it.
TDateTime SameDayNextYear(TDateTime date);

} // namespace brevanto
