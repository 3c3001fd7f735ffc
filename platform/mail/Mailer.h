/*
 * Declares the error raised when documents cannot be handed to the mail program, with the message
 * texts for it. Format fills the %s and %d places in order from its list of arguments.
 */
#pragma once

#include "platform/rtl/Exceptions.h"

// Raised when the documents could not be handed to the mail program; the
// message says why. Nothing was sent then.
BREVANTO_EXCEPTION(EMailError, Exception);

inline constexpr const char* SNoMailProgram =
    "No mail program is set up on this computer to send e-mail. Install one, or choose one as the "
    "default application for e-mail in the desktop's settings, and send again.";
// The %s is the entry's name as the desktop shows it.
inline constexpr const char* SMailProgramIsBrowser =
    "E-mail addresses (mailto:) open in the web browser %s on this computer, which cannot send "
    "documents. Choose a mail program as the default application for e-mail in the desktop's settings "
    "and send again.";
// Filled with the program's name and then its desktop entry file.
inline constexpr const char* SMailCommandUnreadable =
    "The command line of the mail program %s cannot be read (in %s).";
inline constexpr const char* SMailProgramNotFound = "The mail program %s was not found: there is no program %s.";
inline constexpr const char* SMailProgramNotStarted = "The mail program %s could not be started: %s";
inline constexpr const char* SMailProgramFailed = "The mail program %s failed (exit code %d). %s";
inline constexpr const char* SMailProgramCrashed = "The mail program %s ended abnormally.";
