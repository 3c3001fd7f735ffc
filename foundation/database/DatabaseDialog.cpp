/*
 * Runs the field-list editor on a data set, passing it the allowed field types, the
 * confirm-on-delete choice and the start folder for a new table's name. Without a data set it
 * shows an error and never opens the editor.
 */
#include "foundation/database/DatabaseDialog.h"

#include "foundation/database/EditDatabaseForm.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/Format.h"

#include <memory>

TDatabaseDialog::TDatabaseDialog(QObject* owner) : QObject(owner) {}

TDatabaseDialog::~TDatabaseDialog() = default;

void TDatabaseDialog::SetAllowedFieldTypes(TFieldTypeSet types) {
    FAllowedFieldTypes = types.Empty() ? TFieldTypeSet{eftString} : types;
}

bool TDatabaseDialog::Execute() {
    if (!FDataSet) {
        // The object name fills the message's single placeholder.
        ErrorBox(Format(SNoDataSet, {objectName()}));
        return false;
    }
    // The editor lives only for this call and is destroyed when Execute returns.
    auto form = std::make_unique<TEditDatabaseForm>();
    form->SetAllowedTypes(FAllowedFieldTypes);
    form->SetConfirmDelete(FConfirmDeletion);
    form->SetDataSet(FDataSet);
    form->CreateDialog.InitialDir = FInitialDir;
    return form->Execute() == mrOk;
}
