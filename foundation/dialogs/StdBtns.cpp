/*
 * Each preset button only sets its kind on a TBitBtn; the Close button also makes itself the
 * default and cancel button with an mrOk modal result.
 */
#include "foundation/dialogs/StdBtns.h"

#include "foundation/winutil/MessageBoxes.h"

TOKButton::TOKButton(QWidget* parent) : TBitBtn(parent) {
    SetKind(bkOK);
}

TCancelButton::TCancelButton(QWidget* parent) : TBitBtn(parent) {
    SetKind(bkCancel);
}

TCloseButton::TCloseButton(QWidget* parent) : TBitBtn(parent) {
    SetKind(bkClose);
    SetDefault(true);
    SetCancel(true);
    SetModalResult(mrOk);
}

THelpButton::THelpButton(QWidget* parent) : TBitBtn(parent) {
    SetKind(bkHelp);
}
