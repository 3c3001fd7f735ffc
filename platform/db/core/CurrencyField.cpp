/*
 * Shows an ftCurrency float in the system locale's currency format; NULL shows as empty text.
 */
#include "platform/db/core/CurrencyField.h"

#include <QLocale>

TCurrencyField::TCurrencyField() : TFloatField(TFieldType::ftCurrency) {}

QString TCurrencyField::ValueDisplayText(const TFieldValue& value) const {
    return value.IsNull() ? QString() : QLocale::system().toCurrencyString(value.AsFloat());
}
