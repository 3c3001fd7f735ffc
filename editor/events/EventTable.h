#pragma once

#include "editor/events/Event.h"
#include "foundation/storage/ObjectTable.h"

#include <memory>
#include <optional>

#include <QList>
#include <QString>

namespace brevanto {

// A line of a list of events: the text shown and the event it stands for.
struct TEventLine {
    QString Text;
    TEvent* Event = nullptr;
};
using TEventLines = QList<TEventLine>;

// The events calendar ("Event.dat" in the program folder): the events sorted by
// their day. An event goes before the events of its day the table holds already.
class TEventTable : public TObjectTableOf<TEvent> {
    STORED_CLASS(TEventTable)
public:
    TEventTable();

    // By year, then month, then day; the time of day does not count.
    int Compare(const void* item1, const void* item2) const override;
    void Load(TStorage& storage) override;

    // The index of event in the table, -1 when the table does not hold it.
    int32_t IndexOfEvent(const TEvent* event) const;
    // Moves event to the place its (changed) date puts it.
    void ResortEvent(const TEvent* event);
    // Deletes event from the table, which frees it.
    void DeleteEvent(const TEvent* event);

private:
    // Makes a table read from a file one this class can work with, or raises.
    void CheckLoadedEvents();
};

// Makes an event and adds it to the table at its place; returns it.
TEvent* AddEvent(TEventTable& table, const QString& description, uint8_t noticeDays, TDateTime date);

// The events on the day of date, in table order, each line its description as
// shown (EventDescription); empty when there are none.
TEventLines EventsOn(const TEventTable& table, TDateTime date);

// The reminders due on today's date: every event, in table order, whose day is
// at most its notice days ahead of today (so every past event), each line
// "March 10, 2004 / description".
TEventLines DueReminders(const TEventTable& table, TDateTime today);

// Whether event is due on today's date (DueReminders lists it).
bool EventIsDue(const TEvent& event, TDateTime today);

// The first day after today on which an event of the table that is not due
// today falls due; none when every event is due already (or there is none).
std::optional<TDateTime> NextDueDay(const TEventTable& table, TDateTime today);

// Registers the storable classes of the events calendar. Repeated calls do
// nothing more.
void RegisterEventClasses();

} // namespace brevanto
