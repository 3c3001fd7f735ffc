#pragma once

#include "platform/rtl/Exceptions.h"

// Raised when a form field's formula cannot be evaluated: a reference to a field
// that does not exist, a referenced value that is not a number, a text the
// evaluator rejects, or a result that is not one finite number.
BREVANTO_EXCEPTION(EFormulaError, Exception);

inline constexpr const char* SUnknownFieldName = "There is no field named \"%s\".";
inline constexpr const char* SReferenceNotResolved = "The reference %s has no value.";
inline constexpr const char* SValueNotNumber = "The value \"%s\" of %s is not a number.";
inline constexpr const char* SInvalidFormulaCharacter =
    "The character \"%s\" at position %d cannot be used in a formula.";
inline constexpr const char* SFormulaRejected = "The formula \"%s\" cannot be evaluated: %s";
inline constexpr const char* SSeveralResults = "The formula \"%s\" gives %d results instead of one.";
inline constexpr const char* SResultNotFinite = "The formula \"%s\" has no finite value.";
