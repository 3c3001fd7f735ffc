#pragma once

#include "platform/db/core/FieldType.h"
#include "platform/db/core/FieldValue.h"

// A value moved by a batch move into a field of a type and size.
struct TMovedValue {
    TFieldValue Value;
    // The value was cut to fit, or could not be converted and became NULL.
    bool Problem = false;
};

// Converts by type: text to numbers, dates, times and Booleans (the rtl's date
// and time formats, "T"/"F"/"Y"/"N"/"True"/"False"/"Yes"/"No"/"1"/"0") and back;
// whole numbers within the target type's range; floats to whole numbers only
// when they are whole; BCD to the target's decimals without losing digits; text
// and bytes cut to a string's or Bytes field's size (a string's in bytes of
// codePage, the destination table's, whose missing characters become "?");
// dates to date-times at midnight and date-times to their date or time of day.
// NULL stays NULL.
TMovedValue MoveValue(const TFieldValue& value, TFieldType to, int toSize, int codePage);
