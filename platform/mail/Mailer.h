#pragma once

#include "platform/rtl/Exceptions.h"

#include <QStringList>

// Raised when the documents could not be handed to the mail program; the
// message says why. Nothing was sent then.
BREVANTO_EXCEPTION(EMailError, Exception);

inline constexpr const char* SMailProgramNotFound = "The mail program %s was not found.";
inline constexpr const char* SMailProgramNotStarted = "The mail program %s could not be started: %s";
inline constexpr const char* SMailProgramFailed = "The mail program %s failed (exit code %d). %s";
inline constexpr const char* SMailProgramCrashed = "The mail program %s ended abnormally.";

// Sends documents by e-mail: the desktop's mail program opens a new message with
// the files attached, each under its file name, for the user to address and send.
class TMailer {
public:
    virtual ~TMailer() = default;

    // Returns once the mail program has taken the message. The files must stay
    // until the mail program has read them, which may be after the return.
    // Raises EMailError when the mail program is missing or fails.
    virtual void SendDocuments(const QStringList& filePaths) = 0;
};
