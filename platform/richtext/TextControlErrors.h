#pragma once

#include "platform/rtl/Exceptions.h"

// Errors of the text control's own operations (a damaged content image, a chain
// that would run in a circle, a text beyond what a frame holds).
BREVANTO_EXCEPTION(ETextControlError, Exception);

inline constexpr const char* SContentImageDamaged = "The text content is damaged or incomplete.";
inline constexpr const char* SContentImageNewer = "The text content was saved by a newer version (%d).";
inline constexpr const char* SContentImageTooLarge = "The text content is too large to save.";
inline constexpr const char* SCircularTextFlow = "A text frame cannot flow into itself.";
inline constexpr const char* STextTooLong = "A text frame holds at most %d characters.";
inline constexpr const char* STextTooLargeToLayOut =
    "Its tables, pictures and spacing add up to more than a text frame can lay out.";
inline constexpr const char* STextTooManyCells = "Its tables have more than %d cells.";
inline constexpr const char* STextNestedTooDeep = "It has tables within tables more than %d deep.";
