/*
 * Builds and runs the modal dialog that picks a web site's main page name and its page file
 * extension. The constructor lays out a group box holding two labelled combo boxes, with a
 * right-aligned row of OK, Cancel and Help buttons below it. EditPageNames fills the combos from
 * HomePageNames and PageExtensions and preselects the caller's indexes. It writes the chosen
 * indexes back only when the dialog ends with OK.
 */
#include "editor/web/WebName.h"

#include "editor/web/WebGen.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brevanto {

TWebNameDlg::TWebNameDlg(QWidget* parent) : TDialog(parent) {
    setWindowTitle(QString::fromUtf8(SPageNamePropertiesCaption));
    SetHelpContext(WebNameDlgHelpContext);
    PropertiesGroup = new QGroupBox(QStringLiteral("HTML Page Properties:"), this);
    NameCombo = new QComboBox(PropertiesGroup);
    NameLabel = new QLabel(QStringLiteral("&Main Page Name:"), PropertiesGroup);
    // The buddy makes the label's & shortcut move focus to its combo.
    NameLabel->setBuddy(NameCombo);
    ExtensionCombo = new QComboBox(PropertiesGroup);
    ExtensionLabel = new QLabel(QStringLiteral("HTML File &Extension:"), PropertiesGroup);
    ExtensionLabel->setBuddy(ExtensionCombo);
    auto* fields = new QFormLayout(PropertiesGroup);
    fields->addRow(NameLabel, NameCombo);
    fields->addRow(ExtensionLabel, ExtensionCombo);
    OKBtn = new TOKButton(this);
    CancelBtn = new TCancelButton(this);
    HelpBtn = new THelpButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (TBitBtn* button : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PropertiesGroup);
    layout->addLayout(buttons);
}

bool EditPageNames(uint8_t& nameIndex, uint8_t& extensionIndex, QWidget* parent) {
    TWebNameDlg dialog(parent);
    for (const char* name : HomePageNames)
        dialog.NameCombo->addItem(QString::fromUtf8(name));
    for (const char* extension : PageExtensions)
        dialog.ExtensionCombo->addItem(QString::fromUtf8(extension));
    // An index of 2 or more is not shown as it is; the combo starts at the first entry instead.
    dialog.NameCombo->setCurrentIndex(nameIndex < 2 ? nameIndex : 0);
    dialog.ExtensionCombo->setCurrentIndex(extensionIndex < 2 ? extensionIndex : 0);
    if (dialog.ShowModal() != mrOk)
        return false;
    // currentIndex is -1 when nothing is selected, and std::max turns that into 0.
    nameIndex = static_cast<uint8_t>(std::max(0, dialog.NameCombo->currentIndex()));
    extensionIndex = static_cast<uint8_t>(std::max(0, dialog.ExtensionCombo->currentIndex()));
    return true;
}

} // namespace brevanto
