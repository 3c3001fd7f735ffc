#pragma once

#include "foundation/database/EditFieldType.h"
#include "foundation/storage/Stored.h"

#include <cstdint>

#include <QString>

// One field in the structure dialog's list: what the table will have, and how
// the restructure's batch move finds its values in the former table.
class TDatabaseField : public TStored {
    STORED_CLASS(TDatabaseField)
public:
    static constexpr int MaxNameLength = 25;
    static constexpr int MaxMappingLength = 53;

    TDatabaseField() = default;

    const QString& Name() const { return FName; }
    // Renames the field; the first rename of a field of the former table
    // remembers its name there, so that Mapping is "new name=former name" (A
    // renamed to B and then to C maps "C=A"). Names are cut to 25 characters,
    // mappings to 53.
    void SetName(const QString& name);
    TEditFieldType FieldType() const { return FFieldType; }
    void SetFieldType(TEditFieldType type) { FFieldType = type; }
    // 0 for types without a size.
    int16_t Size() const { return FSize; }
    void SetSize(int16_t size) { FSize = size; }
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    // The batch move's mapping of this field: its name, or "name=former name".
    const QString& Mapping() const { return FMapping; }
    // Added in this run of the dialog: nothing to copy into it.
    bool IsNew() const { return FIsNew; }
    void SetIsNew(bool isNew) { FIsNew = isNew; }
    // The name in the former table, set at the first rename.
    const QString& FormerName() const { return FFormerName; }

private:
    QString FName;
    TEditFieldType FFieldType = eftString;
    int16_t FSize = 0;
    bool FRequired = false;
    QString FMapping;
    bool FIsNew = false;
    QString FFormerName;
};
