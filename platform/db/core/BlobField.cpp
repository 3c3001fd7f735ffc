/*
 * Holds a blob's value in memory, either as raw bytes or, for a memo type, as text; StoredBytes
 * turns either kind into bytes, converting memo text through ToAnsi, and the byte, file and
 * QVariant write paths all meet in SetAsBytes.
 */
#include "platform/db/core/BlobField.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QFile>

TBlobField::TBlobField(TFieldType dataType) : TField(dataType, 0, 10, Qt::AlignLeft) {}

QByteArray TBlobField::AsBytes() const {
    return StoredBytes(Data());
}

void TBlobField::SetAsBytes(const QByteArray& bytes) {
    // Empty bytes, an empty file among them, clear the field instead of storing an empty value.
    if (bytes.isEmpty()) {
        Clear();
    } else if (HoldsText()) {
        SetStorableText(FromAnsi(bytes), -1);
    } else {
        SetData(TFieldValue::Bytes(bytes));
    }
}

void TBlobField::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(Format(SFOpenError, {fileName}));
    }
    // The whole file is read before the field changes, so a failed open or read leaves the value
    // as it was.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw EReadError(QString::fromLatin1(SReadError));
    }
    SetAsBytes(bytes);
}

void TBlobField::SaveToFile(const QString& fileName) const {
    SaveFileAtomically(fileName, AsBytes());
}

QString TBlobField::ValueText(const TFieldValue& value) const {
    return value.Kind() == TFieldValue::TKind::Text ? value.AsText() : FromAnsi(value.AsBytes());
}

QString TBlobField::ValueDisplayText(const TFieldValue& value) const {
    const QString name = FieldTypeName(DataType());
    return QLatin1Char('(') + (StoredBytes(value).isEmpty() ? name : name.toUpper()) + QLatin1Char(')');
}

QString TBlobField::ValueEditText(const TFieldValue& value) const {
    // Editing shows the same placeholder, not the content.
    return ValueDisplayText(value);
}

void TBlobField::SetAsString(const QString& value) {
    if (HoldsText()) {
        SetStorableText(value, -1);
    } else {
        SetAsBytes(ToAnsi(value));
    }
}

QVariant TBlobField::Value() const {
    const TFieldValue value = Data();
    return value.IsNull() ? QVariant() : QVariant(StoredBytes(value));
}

void TBlobField::SetValue(const QVariant& value) {
    // Byte arrays go to SetAsBytes so that a memo decodes them; every other variant type takes
    // TField's path.
    if (value.typeId() == QMetaType::QByteArray) {
        SetAsBytes(value.toByteArray());
    } else {
        TField::SetValue(value);
    }
}

bool TBlobField::HoldsText() const {
    return ValueKindOf(DataType()) == TFieldValue::TKind::Text;
}

QByteArray TBlobField::StoredBytes(const TFieldValue& value) {
    return value.Kind() == TFieldValue::TKind::Text ? ToAnsi(value.AsText()) : value.AsBytes();
}
