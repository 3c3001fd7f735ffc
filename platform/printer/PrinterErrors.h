#pragma once

#include "platform/rtl/Exceptions.h"

// Errors of the printer and its jobs.
BREVANTO_EXCEPTION(EPrinter, Exception);

inline constexpr const char* SPrinting = "Printing in progress";
inline constexpr const char* SNotPrinting = "Printer is not currently printing";
inline constexpr const char* SInvalidPrinter = "Printer selected is not valid";
// A queue that refused a job, with the print system's reason.
inline constexpr const char* SPrintJobRefused = "The printer %s did not accept the print job: %s";
