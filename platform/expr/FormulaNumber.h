#pragma once

#include <optional>

#include <QString>

// The number a field's value stands for in formulas and on the form: the whole
// text, blanks around it aside, read as one finite number with "." before its
// decimals and no group separators ("1,500" is no number, whatever the locale
// would make of it). None for any other text.
std::optional<double> ReadFormulaNumber(const QString& text);
