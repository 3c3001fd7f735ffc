/*
 * Builds a fresh TStringDlg for each Execute, copies the settings into its TEditNoBlank, shows it
 * modally, then reads the field back into Text.
 */
#include "foundation/dialogs/StringDialog.h"

#include "foundation/dialogs/StringDlg.h"
#include "foundation/winutil/MessageBoxes.h"

#include <memory>

TStringDialog::TStringDialog(QObject* owner) : TCustomDialog(owner) {}

bool TStringDialog::Execute() {
    auto form = std::make_unique<TStringDlg>();
    PrepareForm(*form);
    PlaceTableButtons(*form);
    TEditNoBlank* edit = form->Edit;
    edit->SetCharCase(FCharCase);
    edit->setText(FUseDefault ? FText : QString());
    edit->SetMaxLength(FMaxLength);
    edit->SetAcceptBlank(FAcceptBlank);
    edit->SetPasswordChar(FPasswordChar);
    edit->SetAnsiOnly(FAnsiOnly);
    const int result = form->ShowModal();
    // The field is read before return, because the form, and the edit it owns, is freed when the
    // unique pointer leaves scope.
    FText = edit->text();
    return result == mrOk;
}
