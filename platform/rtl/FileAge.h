#pragma once

#include <cstdint>

#include <QString>

class QDateTime;

// File dates in the platform's packed form, as a directory search reports them:
// the local date in the high word (day in bits 0-4, month in 5-8, years since 1980
// in 9-15), the local time in the low word (seconds / 2 in bits 0-4, minutes in
// 5-10, hours in 11-15). The form counts two-second steps from 1980 to 2107; a
// moment outside those years takes the nearest date the form can hold.

// The packed form of a local date and time; -1 for an invalid one.
int32_t DateTimeToFileDate(const QDateTime& localTime);
// The packed modification date of the file; -1 when there is no such file.
int32_t FileAge(const QString& fileName);
