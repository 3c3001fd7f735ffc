/*
 * Builds and runs the properties dialog of a line object. The dialog has a colour grid, a width
 * edit limited to 0..100, five style radio buttons whose button ids are the style values, and two
 * centring boxes. Execute fills the controls from the line, shows the form modally, and only after
 * OK writes the values back, invalidates the object's area and finishes the edit. Picking any
 * style but Solid disables the width and sets it to 1, and BeforeShowModal applies that rule once
 * more. StoreDefaults writes the same controls into the line group of KindDefaults instead of into
 * a line.
 */
#include "carddoc/dialogs/PropertyLine.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/dialogs/ColorGrid.h"
#include "carddoc/dialogs/ObjectEdit.h"
#include "carddoc/objects/KindDefaults.h"
#include "carddoc/objects/Line.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int LineHelpContext = 10028;

} // namespace

TLineForm::TLineForm(QWidget* parent)
    : TPropertiesForm(parent, QStringLiteral("Line Object Properties"), LineHelpContext) {
    LColor = new QLabel(QStringLiteral("&Color:"), this);
    CColor = new TColorGrid(this);
    LColor->setBuddy(CColor);
    LWidth = new QLabel(QStringLiteral("&Width:"), this);
    EWidth = new TEditNumber(this);
    EWidth->SetLow(0);
    EWidth->SetHigh(100);
    LWidth->setBuddy(EWidth);
    GStyle = new QGroupBox(QStringLiteral("St&yle"), this);
    Styles = new QButtonGroup(this);
    auto* styles = new QVBoxLayout(GStyle);
    const QString names[] = {QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                             QStringLiteral("Dash-Dot"), QStringLiteral("Dash-Dot-Dot")};
    // The loop index becomes the button id, so the order of names decides which id, and therefore
    // which stored style, each button stands for.
    for (int i = 0; i < 5; ++i) {
        auto* button = new QRadioButton(names[i], GStyle);
        Styles->addButton(button, i);
        styles->addWidget(button);
    }
    CCenterH = new QCheckBox(QStringLiteral("Center Hori&zontally"), this);
    CCenterV = new QCheckBox(QStringLiteral("Center &Vertically"), this);
    Content()->addWidget(LColor, 0, 0);
    Content()->addWidget(CColor, 1, 0);
    Content()->addWidget(LWidth, 2, 0);
    Content()->addWidget(EWidth, 3, 0);
    Content()->addWidget(GStyle, 0, 1, 4, 1);
    Content()->addWidget(CCenterH, 4, 0, 1, 2);
    Content()->addWidget(CCenterV, 5, 0, 1, 2);
    // idToggled fires for the button being unchecked as well as for the one being checked, so
    // filtering on checked runs the rule once per change of style.
    connect(Styles, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RunEventHandler(this, [this] { GStyleClick(); });
    });
    AddButtonRow();
    resize(262, 240);
}

void TLineForm::GStyleClick() {
    // The checked id is compared directly with the pen style psSolid, so the "Solid" button's id
    // must equal that value.
    const bool solid = StyleIndex() == psSolid;
    EWidth->setEnabled(solid);
    LWidth->setEnabled(solid);
    // Only non-solid styles overwrite the width. Switching back to Solid leaves the 1 in place
    // until the user types another width.
    if (!solid)
        EWidth->SetValue(1);
}

int TLineForm::StyleIndex() const {
    // checkedId is -1 while no button is checked, for example on a fresh form or after a style
    // with no button. The max turns that into 0, the id of "Solid".
    return std::max(0, Styles->checkedId());
}

void TLineForm::SetStyleIndex(int index) {
    // button() gives null for an id with no button, so a stored style outside 0..4 leaves the
    // current check as it is.
    if (QAbstractButton* button = Styles->button(index))
        button->setChecked(true);
}

void TLineForm::Fill(const TLineObject& line) {
    CColor->SetForegroundIndex(line.Color());
    // The style is set before the width, so the stored width is written after anything the
    // toggle's handler sets.
    SetStyleIndex(line.Style());
    EWidth->SetValue(line.Width());
    CCenterH->setChecked(line.CenterH);
    CCenterV->setChecked(line.CenterV);
}

void TLineForm::Apply(TLineObject& line) const {
    line.SetColor(CColor->ForegroundIndex());
    // Both narrowings fit a byte, because StyleIndex is 0..4 and the width edit is limited to
    // 0..100.
    line.SetStyle(uint8_t(StyleIndex()));
    line.SetWidth(uint8_t(EWidth->Value()));
    line.CenterH = CCenterH->isChecked();
    line.CenterV = CCenterV->isChecked();
}

void TLineForm::BeforeShowModal() {
    TPropertiesForm::BeforeShowModal();
    // Applies the style rule after the base preparation, so the width's enabled state and value
    // match the style filled in, even when no toggle signal fired.
    GStyleClick();
}

void TLineForm::StoreDefaults() {
    TLineDefaults& d = KindDefaults().Line;
    d.Color = CColor->ForegroundIndex();
    d.Style = uint8_t(StyleIndex());
    d.Size = uint8_t(EWidth->Value());
    d.CenterHorizontally = CCenterH->isChecked();
    d.CenterVertically = CCenterV->isChecked();
}

bool TLineForm::Execute(TLineObject& line) {
    // The form lives only for this call. On Cancel the line is left untouched.
    TLineForm form;
    form.Fill(line);
    if (form.ShowModal() != mrOk)
        return false;
    form.Apply(line);
    InvalidateObjectArea(line);
    FinishObjectEdit(line);
    return true;
}
