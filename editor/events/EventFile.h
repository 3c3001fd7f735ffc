#pragma once

#include <memory>

#include <QString>

namespace brevanto {

class TEventTable;

// The events calendar's file in the program folder.
inline constexpr const char* EventFileBaseName = "Event.dat";
inline constexpr const char* SErrorReadingEventFile = "Error reading event file.";
inline constexpr const char* SErrorWritingEventFile = "Error writing event file.";

// The calendar of the events file fileName, read at start-up (registering the
// calendar's storable classes first): a new empty one
// when the file does not exist. A file that cannot be read is reported with
// "Error reading event file." and renamed aside (DamagedFileName), and the
// program goes on with a new empty calendar. When the file cannot be renamed,
// that calendar is not marked modified, so that the damaged file is replaced
// only once the user has added events.
std::unique_ptr<TEventTable> LoadEventFile(const QString& fileName);

// Writes the calendar to fileName when it was changed, at exit; the old file is
// replaced only by a complete new one. A failure is reported with "Error writing
// event file." and the reason under it, and answers false; the calendar then
// stays marked modified.
bool SaveEventFile(const QString& fileName, TEventTable& table);

} // namespace brevanto
