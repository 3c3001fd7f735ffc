/*
 * Ties a control to one named field of the linked data set. UpdateField looks the field up again
 * whenever the name, the link's activity or the layout changes, and SetField then recomputes the
 * editing state and makes the control reload the value. Editing is reported only while the base
 * link edits and the field can be modified. FModified marks control text not yet written into the
 * field: UpdateData asks for it through OnUpdateData, and a reload or an editing change discards
 * it.
 */
#include "platform/db/core/FieldDataLink.h"

#include "platform/db/core/Field.h"

// Looks the field up again only when the name really changes, so setting the same name does not
// fire OnDataChange.
void TFieldDataLink::SetFieldName(const QString& fieldName) {
    if (FFieldName != fieldName) {
        FFieldName = fieldName;
        UpdateField();
    }
}

bool TFieldDataLink::CanModify() const {
    return !ReadOnly() && FField != nullptr && FField->CanModify();
}

// The base link's Edit is tried only when the field can be modified. The result is the field-level
// flag that EditingChanged sets, so false means the control must stay read-only.
bool TFieldDataLink::Edit() {
    if (CanModify()) {
        TDataLink::Edit();
    }
    return FFieldEditing;
}

void TFieldDataLink::ActiveChanged() {
    UpdateField();
    if (OnActiveChange) {
        OnActiveChange(this);
    }
}

void TFieldDataLink::EditingChanged() {
    SetFieldEditing(TDataLink::Editing() && CanModify());
}

void TFieldDataLink::LayoutChanged() {
    UpdateField();
}

// A null field means the whole record changed (scroll, reset, new field). In either case the
// control reloads its value and any pending text is dropped.
void TFieldDataLink::RecordChanged(TField* field) {
    if (field == nullptr || field == FField) {
        if (OnDataChange) {
            OnDataChange(this);
        }
        FModified = false;
    }
}

// Asks for the control's text only when Modified was called since the last reload. The flag is
// cleared even without a field or handler, so the text is asked for at most once.
void TFieldDataLink::UpdateData() {
    if (FModified) {
        if (FField != nullptr && OnUpdateData) {
            OnUpdateData(this);
        }
        FModified = false;
    }
}

// The data set's fields are going away, so the pointer is dropped without telling the control.
void TFieldDataLink::FieldsFreed() {
    FField = nullptr;
}

void TFieldDataLink::UpdateField() {
    // An inactive link or an empty name yields no field; FindField gives null for a name the set
    // lacks.
    TDataSet* dataSet = Active() && !FFieldName.isEmpty() ? DataSet() : nullptr;
    SetField(dataSet != nullptr ? dataSet->FindField(FFieldName) : nullptr);
}

void TFieldDataLink::SetField(TField* field) {
    if (FField != field) {
        FField = field;
        // Editing is recomputed first because CanModify now depends on the new field; then the
        // control reloads from it.
        EditingChanged();
        RecordChanged(nullptr);
    }
}

void TFieldDataLink::SetFieldEditing(bool editing) {
    if (FFieldEditing != editing) {
        FFieldEditing = editing;
        // Entering or leaving edit mode drops pending control text.
        FModified = false;
        if (OnEditingChange) {
            OnEditingChange(this);
        }
    }
}
