/*
 * Lays out the comb properties dialog and copies values between it and a comb object. Execute
 * creates the form and Fill loads the comb; after OK, Apply writes every control back, and
 * StoreDefaults copies the same controls into the kind defaults. The shared shape controls handle
 * colours and border, and the form adds centring, spaces, style and edge. The lower bound of the
 * spaces editor depends on the edge check box, so CCombEdgeClick runs on each toggle, after Fill
 * and before the dialog shows.
 */
#include "carddoc/dialogs/CombForm.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/dialogs/ColorGrid.h"
#include "carddoc/dialogs/ObjectEdit.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/KindDefaults.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

constexpr int CombHelpContext = 10039;

} // namespace

TCombForm::TCombForm(QWidget* parent)
    : TPropertiesForm(parent, QStringLiteral("Comb Object Properties"), CombHelpContext) {
    Shape = std::make_unique<TShapeControls>(this, Content(), 0,
                                             TShapeControls::TCaptions{QStringLiteral("&Background Color:"),
                                                                       QStringLiteral("&Line Color:"),
                                                                       QStringLiteral("Line &Size:"), 1});
    CCenterH = new QCheckBox(QStringLiteral("Center Hori&zontally"), this);
    CCenterV = new QCheckBox(QStringLiteral("Center &Vertically"), this);
    LSpaces = new QLabel(QStringLiteral("&Comb Spaces:"), this);
    ESpaces = new TEditNumber(this);
    ESpaces->SetLow(TCombObject::FewestSpaces);
    ESpaces->SetHigh(TCombObject::MostSpaces);
    LSpaces->setBuddy(ESpaces);
    RCombStyle = new QGroupBox(QStringLiteral("Comb St&yle"), this);
    CombStyles = new QButtonGroup(this);
    auto* styles = new QGridLayout(RCombStyle);
    const QString names[] = {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"),
                             QStringLiteral("Right")};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(names[i], RCombStyle);
        // The button id is the comb style, so CombStyleIndex and SetCombStyleIndex map straight to
        // TCombStyle values.
        CombStyles->addButton(button, i);
        // Two columns, filled column by column.
        styles->addWidget(button, i % 2, i / 2);
    }
    CCombEdge = new QCheckBox(QStringLiteral("Co&mb Edge"), this);
    // The comb's own controls fill rows 4 to 8 of the content grid, all spanning both columns
    // except the spaces label and editor in row 6.
    Content()->addWidget(CCenterH, 4, 0, 1, 2);
    Content()->addWidget(CCenterV, 5, 0, 1, 2);
    Content()->addWidget(LSpaces, 6, 0);
    Content()->addWidget(ESpaces, 6, 1);
    Content()->addWidget(RCombStyle, 7, 0, 1, 2);
    Content()->addWidget(CCombEdge, 8, 0, 1, 2);
    connect(CCombEdge, &QCheckBox::toggled, this,
            [this] { RunEventHandler(this, [this] { CCombEdgeClick(); }); });
    AddButtonRow();
}

TCombForm::~TCombForm() = default;

void TCombForm::CCombEdgeClick() {
    ESpaces->SetLow(CCombEdge->isChecked() ? 1 : 2);
}

int TCombForm::CombStyleIndex() const {
    // checkedId is -1 while no button is checked; that reads as style 0, Up.
    return std::max(0, CombStyles->checkedId());
}

void TCombForm::SetCombStyleIndex(int index) {
    // An index with no button leaves the checked button as it is.
    if (QAbstractButton* button = CombStyles->button(index))
        button->setChecked(true);
}

void TCombForm::Fill(const TCombObject& comb) {
    Shape->Fill(comb);
    CCenterH->setChecked(comb.CenterH);
    CCenterV->setChecked(comb.CenterV);
    CCombEdge->setChecked(comb.CombEdge());
    // setChecked emits toggled only when the state changes, so the bound is set here explicitly,
    // before the spaces value is loaded.
    CCombEdgeClick();
    SetCombStyleIndex(comb.CombStyle());
    ESpaces->SetValue(comb.Spaces());
}

void TCombForm::Apply(TCombObject& comb) const {
    Shape->Apply(comb);
    comb.CenterH = CCenterH->isChecked();
    comb.CenterV = CCenterV->isChecked();
    comb.SetCombEdge(CCombEdge->isChecked());
    comb.SetCombStyle(TCombStyle(CombStyleIndex()));
    comb.SetSpaces(ESpaces->Value());
}

void TCombForm::BeforeShowModal() {
    TPropertiesForm::BeforeShowModal();
    Shape->ApplyRules();
    CCombEdgeClick();
}

void TCombForm::StoreDefaults() {
    TCombDefaults& d = KindDefaults().Comb;
    d.Color = Shape->CColor->ForegroundIndex();
    d.Clear = Shape->CClear->isChecked();
    d.BorderColor = Shape->CBorder->ForegroundIndex();
    d.BorderSize = Shape->BorderSize();
    d.CenterHorizontally = CCenterH->isChecked();
    d.CenterVertically = CCenterV->isChecked();
    d.CombEdge = CCombEdge->isChecked();
    d.CombStyle = uint8_t(CombStyleIndex());
    d.Spaces = uint8_t(ESpaces->Value());
}

bool TCombForm::Execute(TCombObject& comb) {
    TCombForm form;
    form.Fill(comb);
    if (form.ShowModal() != mrOk)
        return false;
    // Called before Apply, so it still sees the comb's old size and place. Cancel returns above
    // and leaves the comb as it was.
    InvalidateObjectArea(comb);
    form.Apply(comb);
    FinishObjectEdit(comb);
    return true;
}
