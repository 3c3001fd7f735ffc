#pragma once

#include "platform/db/core/DataLink.h"

#include <functional>

#include <QString>

// The link of a control that shows one field (edit, memo, image, text, list).
class TFieldDataLink : public TDataLink {
public:
    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& fieldName);
    // The data set's field of that name while the link is active; null otherwise
    // or when the set has no such field.
    TField* Field() const { return FField; }
    // Editing, and the field can be modified.
    bool Editing() const override { return FFieldEditing; }
    // Not read-only and the field can be modified.
    bool CanModify() const;
    // The control's text differs from the field: UpdateData will ask for it.
    void Modified() { FModified = true; }
    // The control shows the field's value again (OnDataChange).
    void Reset() { RecordChanged(nullptr); }
    bool Edit() override;

    // The field's value changed (or another record or field became current).
    std::function<void(TFieldDataLink* sender)> OnDataChange;
    std::function<void(TFieldDataLink* sender)> OnEditingChange;
    // The control is to write its text into the field.
    std::function<void(TFieldDataLink* sender)> OnUpdateData;
    std::function<void(TFieldDataLink* sender)> OnActiveChange;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;
    void FieldsFreed() override;

private:
    void UpdateField();
    void SetField(TField* field);
    void SetFieldEditing(bool editing);

    QString FFieldName;
    TField* FField = nullptr;
    bool FFieldEditing = false;
    bool FModified = false;
};
