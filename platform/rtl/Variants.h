#pragma once

#include <QVariant>

// Whether a variant holds an integer of any width (characters included).
bool IsIntegerVariant(const QVariant& value);
// Whether a variant holds a floating-point number.
bool IsFloatVariant(const QVariant& value);
inline bool IsNumericVariant(const QVariant& value) {
    return IsIntegerVariant(value) || IsFloatVariant(value);
}
