/*
 * Keeps one field's name and the batch-move mapping that ties it to its name in the former table.
 */
#include "foundation/database/DatabaseField.h"

#include "platform/rtl/Format.h"

DEFINE_STORED_CLASS(TDatabaseField, TStored)

void TDatabaseField::SetName(const QString& name) {
    if (name == FName)
        return;
    if (!FFormerName.isEmpty()) {
        // Later renames keep the first former name; the mapping is built from the full new name
        // before either value is cut.
        FMapping = Format("%s=%s", {name, FFormerName});
    } else if (!FName.isEmpty()) {
        FMapping = Format("%s=%s", {name, FName});
        FFormerName = FName;
    } else {
        FMapping = name;
    }
    FMapping = FMapping.left(MaxMappingLength);
    FName = name.left(MaxNameLength);
}
