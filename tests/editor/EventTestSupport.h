#pragma once

#include "editor/events/EventTable.h"

#include <initializer_list>
#include <memory>

#include <QStringList>

namespace brevanto {

// A day of the calendar.
TDateTime Day(int year, int month, int day);

struct TEventSpec {
    const char* Description;
    int NoticeDays;
    TDateTime Date;
};

// A calendar holding the events, added in the order given; registers the
// classes of the events file.
std::unique_ptr<TEventTable> MakeEventTable(std::initializer_list<TEventSpec> events);

// The descriptions of the table's events in table order.
QStringList Descriptions(const TEventTable& table);

} // namespace brevanto
