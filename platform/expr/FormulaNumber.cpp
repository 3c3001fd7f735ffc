/*
 * Reads a field value as a number through the C locale, refusing group separators, unreadable text
 * and infinite or NaN results.
 */
#include "platform/expr/FormulaNumber.h"

#include <cmath>

#include <QLocale>

std::optional<double> ReadFormulaNumber(const QString& text) {
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = numbers.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
