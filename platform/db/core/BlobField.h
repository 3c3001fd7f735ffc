#pragma once

#include "platform/db/core/Field.h"

#include <QByteArray>

// A value of any length held whole in memory. Size is the part a Paradox record
// keeps beside the blob file (0..240). DisplayText is "(Blob)" when empty, else
// "(BLOB)" (the type's name: "(Memo)", "(GRAPHIC)", ...).
class TBlobField : public TField {
public:
    // ftBlob, or the blob type the field stands for (formatted memo, OLE, typed binary).
    explicit TBlobField(TFieldType dataType = TFieldType::ftBlob);

    // A memo's text as Windows-1252 bytes (as text files hold it; "?" for a
    // character without a byte there), a blob's bytes as they are.
    QByteArray AsBytes() const;
    // Empty bytes make the field NULL. A memo takes them as Windows-1252 text.
    void SetAsBytes(const QByteArray& bytes);
    int BlobSize() const { return static_cast<int>(AsBytes().size()); }
    // Raise EFOpenError / EFCreateError naming the file; the file is replaced
    // whole or not at all.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

    QString ValueText(const TFieldValue& value) const override;
    QString ValueDisplayText(const TFieldValue& value) const override;
    QString ValueEditText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    QVariant Value() const override;
    void SetValue(const QVariant& value) override;

protected:
    // A memo: its value is text.
    bool HoldsText() const;
    // The bytes of a value as AsBytes gives them.
    static QByteArray StoredBytes(const TFieldValue& value);
};
