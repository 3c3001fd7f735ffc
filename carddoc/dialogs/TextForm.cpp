/*
 * Builds and runs a checkbox dialog for a rich text frame's horizontal and vertical centring and
 * transparent background, with OK, Cancel and Help buttons. EditFrame copies the frame's three
 * flags into the boxes, shows the form modally, and after OK passes the three back through
 * ApplyProperties. "Default" starts unchecked on every form. When it is checked at OK,
 * AfterModalOK also copies the three boxes into the text defaults held by MainForm.
 */
#include "carddoc/dialogs/TextForm.h"

#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/RichTextObject.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TTextForm::TTextForm(QWidget* parent) : TDialog(parent) {
    setWindowTitle(QLatin1String(STextFormCaption));
    SetHelpContext(TextFormHelpContext);
    CCenterH = new QCheckBox(QStringLiteral("Center Hori&zontally"), this);
    CCenterV = new QCheckBox(QStringLiteral("Center &Vertically"), this);
    CTransparent = new QCheckBox(QStringLiteral("&Transparent Background"), this);
    CDefault = new QCheckBox(QStringLiteral("Default"), this);
    BOK = new TOKButton(this);
    BCancel = new TCancelButton(this);
    BHelp = new THelpButton(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BOK);
    buttons->addWidget(BCancel);
    buttons->addWidget(BHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CCenterH);
    layout->addWidget(CCenterV);
    layout->addWidget(CTransparent);
    layout->addWidget(CDefault);
    layout->addLayout(buttons);
}

TTextForm::~TTextForm() = default;

void TTextForm::AfterModalOK() {
    // Without a main form the defaults are skipped silently. The frame itself is still edited.
    if (!CDefault->isChecked() || !MainForm)
        return;
    TTextDefaults& defaults = MainForm->Defaults().Text;
    defaults.CenterHorizontally = CCenterH->isChecked();
    defaults.CenterVertically = CCenterV->isChecked();
    defaults.Transparent = CTransparent->isChecked();
}

bool TTextForm::EditFrame(TRichTextObject& frame) {
    TTextForm form;
    form.CCenterH->setChecked(frame.CenterH);
    form.CCenterV->setChecked(frame.CenterV);
    form.CTransparent->setChecked(frame.Transparent());
    if (form.ShowModal() != mrOk)
        return false;
    // All three values go to the frame in one call, and only after OK.
    frame.ApplyProperties(form.CCenterH->isChecked(), form.CCenterV->isChecked(), form.CTransparent->isChecked());
    return true;
}
