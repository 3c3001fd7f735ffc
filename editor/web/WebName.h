#pragma once

#include "foundation/dialogs/Dialog.h"

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class TBitBtn;

namespace brevanto {

inline constexpr const char* SPageNamePropertiesCaption = "Page Name Properties";
inline constexpr int WebNameDlgHelpContext = 10051;

// Chooses the name of a web site's home page and the extension of its pages.
class TWebNameDlg : public TDialog {
    Q_OBJECT
public:
    explicit TWebNameDlg(QWidget* parent = nullptr);

    QGroupBox* PropertiesGroup = nullptr;
    QLabel* NameLabel = nullptr;
    QComboBox* NameCombo = nullptr;
    QLabel* ExtensionLabel = nullptr;
    QComboBox* ExtensionCombo = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;
    TBitBtn* HelpBtn = nullptr;
};

// Shows the dialog with the given choices; after OK the indexes take the chosen
// ones and the answer is true, otherwise nothing changes.
bool EditPageNames(uint8_t& nameIndex, uint8_t& extensionIndex, QWidget* parent = nullptr);

} // namespace brevanto
