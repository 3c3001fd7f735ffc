/*
 * Keeps a flag as a TFieldValue::Boolean; text reaches it only through TryTextToBoolean and leaves
 * it as "True" or "False".
 */
#include "platform/db/core/BooleanField.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/FieldText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

TBooleanField::TBooleanField() : TField(TFieldType::ftBoolean, 0, 5, Qt::AlignLeft) {}

QString TBooleanField::ValueText(const TFieldValue& value) const {
    if (value.IsNull()) {
        return QString();
    }
    return value.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
}

void TBooleanField::SetAsString(const QString& value) {
    // Blank or all-space text makes the field NULL; anything TryTextToBoolean rejects raises
    // EConvertError naming the text as typed.
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    bool flag = false;
    if (!TryTextToBoolean(value, flag)) {
        throw EConvertError(Format(SInvalidBoolean, {value}));
    }
    SetAsBoolean(flag);
}

bool TBooleanField::AsBoolean() const {
    return Data().AsBoolean();
}

void TBooleanField::SetAsBoolean(bool value) {
    SetData(TFieldValue::Boolean(value));
}

QVariant TBooleanField::Value() const {
    const TFieldValue value = Data();
    // NULL stays an empty QVariant rather than false.
    return value.IsNull() ? QVariant() : QVariant(value.AsBoolean());
}
