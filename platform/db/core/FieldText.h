#pragma once

#include <cstdint>

#include <QString>

// Numbers and Booleans as the fields write and read them as text.

// Up to precision significant digits, the exponent form for very large and very
// small values ("1E20", "1.5E-7"), the decimal separator of FormatSettings.
QString FloatToText(double value, int precision = 15);
// Blanks around the number are allowed; the decimal separator of FormatSettings
// or ".". Only finite values are read.
bool TryTextToFloat(const QString& text, double& value);
bool TryTextToInteger(const QString& text, int64_t& value);
// T, F, Y, N, Yes, No, True, False, 1, 0 in any case.
bool TryTextToBoolean(const QString& text, bool& value);
// Raise EConvertError "'%s' is not a valid floating point value" / "... integer value".
double TextToFloat(const QString& text);
int64_t TextToInteger(const QString& text);
// Half away from zero.
double RoundHalfAway(double value);
