/*
 * Keeps a range and a value, shows them in a new TNumberDlg and reads the entered number back
 * through SetValue.
 */
#include "foundation/dialogs/NumberDialog.h"

#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/NumberDlg.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <memory>

#include <QLabel>

TNumberDialog::TNumberDialog(QObject* owner) : TCustomDialog(owner) {}

void TNumberDialog::SetHigh(int32_t high) {
    if (high == FHigh)
        return;
    FHigh = high;
    // Low 10, High 20, Value 15, then SetHigh(5): Low drops to 5 and Value to 5.
    FLow = std::min(FLow, high);
    FValue = std::clamp(FValue, FLow, FHigh);
}

void TNumberDialog::SetLow(int32_t low) {
    if (low == FLow)
        return;
    FLow = low;
    FHigh = std::max(FHigh, low);
    FValue = std::clamp(FValue, FLow, FHigh);
}

void TNumberDialog::SetValue(int32_t value) {
    FValue = std::clamp(value, FLow, FHigh);
}

bool TNumberDialog::Execute() {
    auto form = std::make_unique<TNumberDlg>();
    PrepareForm(*form);
    PlaceTableButtons(*form);
    TEditNumber* edit = form->Edit;
    edit->SetLow(FLow);
    edit->SetHigh(FHigh);
    edit->SetValue(FUseDefault ? FValue : FLow);
    form->Range->setText(Format(SNumberDialogRange, {FLow, FHigh}));
    // Every result other than mrCancel counts as confirmed.
    const bool confirmed = form->ShowModal() != mrCancel;
    // SetValue clamps the field's number into Low..High.
    SetValue(confirmed ? edit->Value() : FLow);
    return confirmed;
}
