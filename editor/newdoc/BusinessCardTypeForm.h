#pragma once

#include "carddoc/CardLayout.h"
#include "foundation/dialogs/Dialog.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class TBitBtn;

namespace brevanto {

inline constexpr int BusinessCardTypeHelpContext = 10037;

// "Change Business Card Type": how the business cards sit on their sheet
// (layouts 9, 10 and 11), with the picture of the chosen arrangement.
class TBusinessCardTypeForm : public TDialog {
    Q_OBJECT
public:
    // layout: the document's layout, whose arrangement is chosen at first.
    explicit TBusinessCardTypeForm(TCardLayout layout, QWidget* parent = nullptr);

    // The arrangement chosen, 0 to 2.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The layout of the arrangement chosen.
    TCardLayout SelectedLayout() const;
    // The picture follows the choice.
    void RBusinessCardTypeClick();

    QGroupBox* RBusinessCardType = nullptr;
    QButtonGroup* BusinessCardTypes = nullptr;
    QLabel* BusinessCardTypeImage = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;
};

} // namespace brevanto
