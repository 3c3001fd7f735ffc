/*
 * Keeps a fixed-length byte value: every write, whether bytes, text through ToAnsi or a QByteArray
 * variant, passes SetAsBytes and then Fitted.
 */
#include "platform/db/core/BytesField.h"

#include "platform/ansi/AnsiStrings.h"

TBytesField::TBytesField(int size) : TBytesField(TFieldType::ftBytes, size) {}

TBytesField::TBytesField(TFieldType dataType, int size) : TField(dataType, size, size * 2, Qt::AlignLeft) {}

QByteArray TBytesField::AsBytes() const {
    return Data().AsBytes();
}

void TBytesField::SetAsBytes(const QByteArray& bytes) {
    // Empty bytes, and so empty text, make the field NULL.
    SetData(bytes.isEmpty() ? TFieldValue::Null() : TFieldValue::Bytes(Fitted(bytes)));
}

QString TBytesField::ValueText(const TFieldValue& value) const {
    return FromAnsi(value.AsBytes());
}

void TBytesField::SetAsString(const QString& value) {
    SetAsBytes(ToAnsi(value));
}

QVariant TBytesField::Value() const {
    const TFieldValue value = Data();
    return value.IsNull() ? QVariant() : QVariant(value.AsBytes());
}

void TBytesField::SetValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray) {
        SetAsBytes(value.toByteArray());
    } else {
        TField::SetValue(value);
    }
}

QByteArray TBytesField::Fitted(const QByteArray& bytes) const {
    // With Size 4, "AB" is stored as "AB" plus two zero bytes and "ABCDEF" as "ABCD".
    return bytes.left(Size()).leftJustified(Size(), '\0');
}
