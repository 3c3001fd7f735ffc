/*
 * Builds the input form and runs it for InputString. The flags choose the case, the Cancel button
 * and the starting text, and the help context and Cancel choose the button layout; the text comes
 * back only on OK.
 */
#include "foundation/dialogs/InputDialog.h"

#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/PalForm.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"

#include <memory>

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Lower case is tested first, so with both flags set the text goes lower case.
TEditCharCase CharCaseOf(int flags) {
    if (flags & InputLowerCase)
        return ecLowerCase;
    if (flags & InputUpperCase)
        return ecUpperCase;
    return ecNormal;
}

// The second position becomes -1 when there is no Cancel and the third when there is no help
// context.
void PlaceInputButtons(TInputDialog& form, int helpContext, bool cancel) {
    if (helpContext != 0)
        form.PlaceButtons(8, cancel ? 120 : -1, 231);
    else if (cancel)
        form.PlaceButtons(51, 187, -1);
    else
        form.PlaceButtons(112, -1, -1);
}

} // namespace

TInputDialog::TInputDialog(QWidget* parent) : TPromptDlg(parent, 8) {
    RemoveBorderIcons(this);
    Edit = new TEditNoBlank(this);
    Edit->SetAcceptBlank(false);
    Content()->addSpacing(11);
    Content()->addWidget(Edit);
    Content()->addSpacing(11);
    SetBottomMargin(12);
    AddButtons();
    PlaceButtons(16, 124, 224);
    resize(316, 101);
}

bool InputString(const QString& caption, const QString& prompt, QString& value, int helpContext, int flags) {
    // The unique_ptr destroys the form on every return.
    auto form = std::make_unique<TInputDialog>();
    const bool cancel = !(flags & InputNoCancel);
    form->setWindowTitle(caption);
    form->Prompt->setText(prompt);
    form->SetHelpContext(helpContext);
    PlaceInputButtons(*form, helpContext, cancel);
    TEditNoBlank* edit = form->Edit;
    edit->SetCharCase(CharCaseOf(flags));
    // The limit is value's length, e.g. "abcd" allows four characters even when that text is not
    // shown; an empty value gives no limit.
    edit->SetMaxLength(static_cast<int>(value.size()));
    edit->setText((flags & InputStartWithValue) ? value : QString());
    if (form->ShowModal() != mrOk)
        return false;
    value = edit->text();
    return true;
}
