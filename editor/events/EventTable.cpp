/*
 * Keeps the calendar's events in a sorted table that owns them and is ordered by day alone. It
 * answers the calendar's questions: which events fall on a day, which reminders are due, and the
 * next day on which one falls due. Lookups by day use the table's search with a probe event and
 * rely on the sort; date changes go through ResortEvent so that the order holds. A loaded table is
 * checked and its settings are reset before use, and it starts unmodified.
 */
#include "editor/events/EventTable.h"

#include "foundation/storage/Storage.h"
#include "foundation/utilities/NumberRoutines.h"
#include "platform/rtl/Format.h"

#include <limits>
#include <tuple>

namespace brevanto {

DEFINE_STORED_CLASS(TEventTable, TObjectTableOf<TEvent>)

namespace {

std::tuple<int, int, int> EventDay(TDateTime date) {
    int year, month, day;
    DecodeDate(date, year, month, day);
    return {year, month, day};
}

// What the comparison of two days gives: -1, 0 or 1.
int CompareDays(TDateTime date1, TDateTime date2) {
    const auto day1 = EventDay(date1);
    const auto day2 = EventDay(date2);
    // Tuples compare year, then month, then day, so the time of day never counts.
    return day1 < day2 ? -1 : (day2 < day1 ? 1 : 0);
}

// How many days ahead of today's date the event's day is; negative when past.
int64_t DaysAhead(const TEvent& event, TDateTime today) {
    // Example: an event at midnight on 12 March, seen at 06:00 on 10 March, is 1.75 days ahead and
    // counts as 2.
    return RoundHalfAway(static_cast<long double>(event.Date()) - today);
}

} // namespace

TEventTable::TEventTable() : TObjectTableOf<TEvent>(&TEvent::Class()) {
    // Sorted from construction, so Add puts each new event at its day's place.
    SetSorted(true);
}

int TEventTable::Compare(const void* item1, const void* item2) const {
    const auto* event1 = static_cast<const TEvent*>(ObjectIn(item1));
    const auto* event2 = static_cast<const TEvent*>(ObjectIn(item2));
    return CompareDays(event1->Date(), event2->Date());
}

void TEventTable::Load(TStorage& storage) {
    TObjectTableOf<TEvent>::Load(storage);
    // The table settings read from the file are replaced by this class's own before the table is
    // used.
    CheckLoadedEvents();
    // Filling the table while loading is not a change: the calendar is written again only after an
    // edit.
    SetModified(false);
}

void TEventTable::CheckLoadedEvents() {
    if (Static())
        TStorage::RaiseInvalidFormat();
    for (int32_t i = 0; i < Count(); ++i) {
        // A null item would break Compare and every caller of GetItem, so the file is rejected as
        // invalid.
        if (!GetItem(i))
            TStorage::RaiseInvalidFormat();
    }
    SetItemClass(&TEvent::Class());
    SetOwnsObjects(true);
    SetMaxSize(std::numeric_limits<int32_t>::max());
    // Events of one day coexist, and the events are put in this program's order.
    SetUnique(false);
    SetSorted(false);
    SetSorted(true);
}

int32_t TEventTable::IndexOfEvent(const TEvent* event) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (GetItem(i) == event)
            return i;
    }
    return -1;
}

void TEventTable::ResortEvent(const TEvent* event) {
    Resort(IndexOfEvent(event));
    SetModified(true);
}

void TEventTable::DeleteEvent(const TEvent* event) {
    Delete(IndexOfEvent(event));
    SetModified(true);
}

TEvent* AddEvent(TEventTable& table, const QString& description, uint8_t noticeDays, TDateTime date) {
    auto event = std::make_unique<TEvent>(description, noticeDays, date);
    TEvent* added = event.get();
    // The table frees the event when it cannot take it.
    table.Add(std::move(event));
    return added;
}

TEventLines EventsOn(const TEventTable& table, TDateTime date) {
    TEventLines lines;
    // The probe is the search key; Compare looks only at its day, so its empty description and
    // zero notice days do not matter.
    const TEvent probe(QString(), 0, date);
    const TStored* key = &probe;
    int32_t index = 0;
    // Search and FindNext step through the run of equal-day items that the sort keeps together.
    bool found = table.Search(&key, index);
    while (found) {
        TEvent* event = table.GetItem(index);
        lines.append({EventDescription(*event), event});
        found = table.FindNext(&key, index);
    }
    return lines;
}

bool EventIsDue(const TEvent& event, TDateTime today) {
    // Example: an event 14 days ahead with 14 notice days is due, and 15 days ahead it is not.
    // Notice days are never negative, so every past event is due.
    return DaysAhead(event, today) <= event.NoticeDays();
}

TEventLines DueReminders(const TEventTable& table, TDateTime today) {
    TEventLines lines;
    for (int32_t i = 0; i < table.Count(); ++i) {
        TEvent* event = table.GetItem(i);
        if (EventIsDue(*event, today))
            lines.append(
                {Format("%s / %s", {FormatEventDate(event->Date()), EventDescription(*event)}), event});
    }
    return lines;
}

std::optional<TDateTime> NextDueDay(const TEventTable& table, TDateTime today) {
    std::optional<TDateTime> next;
    for (int32_t i = 0; i < table.Count(); ++i) {
        const TEvent& event = *table.GetItem(i);
        if (EventIsDue(event, today))
            continue;
        // Each day later the event is a day nearer; an event date with a time of
        // day may round a day sooner than that count says, never later.
        TDateTime day = today + static_cast<TDateTime>(DaysAhead(event, today) - event.NoticeDays());
        // Trying the day before catches a time of day that rounds the event due a day sooner;
        // today itself is never chosen, since the event is not due today.
        if (day - 1 > today && EventIsDue(event, day - 1))
            day -= 1;
        // Keeps the earliest such day over all the events that are not due.
        if (!next || day < *next)
            next = day;
    }
    return next;
}

void RegisterEventClasses() {
    RegisterClass(TEvent::Class());
    RegisterClass(TEventTable::Class());
}

} // namespace brevanto
