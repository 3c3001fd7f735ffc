/*
 * Fills a prompt form from the shared dialog settings and places its buttons by whether Help and
 * Cancel exist.
 */
#include "foundation/dialogs/CustomDialog.h"

#include "foundation/dialogs/PalForm.h"
#include "foundation/dialogs/PromptDlg.h"

#include <QLabel>

TCustomDialog::TCustomDialog(QObject* owner) : QObject(owner) {}

void TCustomDialog::PrepareForm(TPromptDlg& form) const {
    if (FNoCancel)
        RemoveBorderIcons(&form);
    form.setWindowTitle(FCaption);
    form.Prompt->setText(FPrompt);
    form.SetHelpContext(FHelpContext);
    if (!FIcon.isNull())
        form.setWindowIcon(FIcon);
}

void TCustomDialog::PlaceTableButtons(TPromptDlg& form) const {
    const bool help = FHelpContext != 0;
    const bool cancel = !FNoCancel;
    // The second position is -1 exactly when there is no Cancel, and the third is -1 exactly when
    // there is no Help. With both buttons, the three positions are 8, 121 and 233.
    if (help && cancel)
        form.PlaceButtons(8, 121, 233);
    else if (help)
        form.PlaceButtons(51, -1, 187);
    else if (cancel)
        form.PlaceButtons(51, 187, -1);
    else
        form.PlaceButtons(121, -1, -1);
}
