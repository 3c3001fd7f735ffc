#pragma once

#include "platform/rtl/Exceptions.h"

// Errors of the card model.
BREVANTO_EXCEPTION(ECardError, Exception);

// A form field was put on a panel of a card that no document window shows, so the
// page whose fill-in order it joins cannot be found.
inline constexpr const char* SFieldWithoutPage = "The form field is not on a page of a document.";
// The merge table could not be connected.
inline constexpr const char* SErrorOpeningDatabase = "Error opening database %s.";
// An object's rectangle lies beyond the 16-bit values of its stored record.
inline constexpr const char* SObjectOutOfRange =
    "The %s cannot be saved: its position or size lies outside what a document can hold "
    "(-32768 to 32767 hundredths of an inch).";
