#pragma once

#include "platform/rtl/Exceptions.h"

// Errors of the card model.
BREVANTO_EXCEPTION(ECardError, Exception);

// A form field was put on a panel of a card that no document window shows, so the
// page whose fill-in order it joins cannot be found.
inline constexpr const char* SFieldWithoutPage = "The form field is not on a page of an open document.";
// The merge table could not be connected.
inline constexpr const char* SErrorOpeningDatabase = "Error opening database %s.";
