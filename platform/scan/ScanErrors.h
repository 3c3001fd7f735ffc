#pragma once

#include "platform/rtl/Exceptions.h"

#include <sane/sane.h>

// A failure of scanning; the message says what went wrong.
BREVANTO_EXCEPTION(EScanError, Exception);

inline constexpr const char* SUnableToAcquire = "Unable to acquire image";
inline constexpr const char* SNoImageSource = "No scanner or camera was found.";
inline constexpr const char* SUnreadableFrame = "The scanner sent an image in a form that cannot be read.";
inline constexpr const char* SShortFrame = "The scanner sent less of the image than it announced.";
inline constexpr const char* SImageTooLarge = "The scanned image is too large.";

// Raises EScanError with SANE's text for status unless it is SANE_STATUS_GOOD.
void CheckSane(SANE_Status status);
