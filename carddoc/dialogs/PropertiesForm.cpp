/*
 * Builds the shared frame of the properties dialogs: the constructor puts an empty grid in a
 * vertical layout, a derived form fills it through Content() and then calls AddButtonRow, and the
 * modal hooks reset and honour the Default box.
 */
#include "carddoc/dialogs/PropertiesForm.h"

#include "foundation/dialogs/StdBtns.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TPropertiesForm::TPropertiesForm(QWidget* parent, const QString& caption, int helpContext) : TDialog(parent) {
    setWindowTitle(caption);
    SetHelpContext(helpContext);
    auto* outer = new QVBoxLayout(this);
    FContent = new QGridLayout;
    outer->addLayout(FContent);
}

void TPropertiesForm::AddButtonRow() {
    auto* row = new QHBoxLayout;
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QHBoxLayout(panel);
    Default = new QCheckBox(QStringLiteral("Default"), panel);
    panelLayout->addWidget(Default);
    row->addWidget(panel);
    row->addStretch();
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);
    row->addWidget(OK);
    row->addWidget(Cancel);
    row->addWidget(Help);
    // The stretch goes before the row so that extra height opens above the buttons; the cast
    // relies on the constructor having made a QVBoxLayout the dialog's layout.
    static_cast<QVBoxLayout*>(layout())->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TPropertiesForm::BeforeShowModal() {
    Default->setChecked(false);
}

void TPropertiesForm::AfterModalOK() {
    if (Default->isChecked())
        StoreDefaults();
}
