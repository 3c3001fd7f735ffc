/*
 * Creates the fill colour, "Clear", border colour and border size controls that several properties
 * dialogs share, and places them in four rows of the caller's grid starting at row. The widgets
 * are children of parent, and this object only keeps pointers to them. Toggling "Clear" reruns the
 * fill colour rule, and editing the size reruns the border colour rule; ApplyRules runs both
 * before a dialog shows. Fill and Apply move the fill colour, clear flag, border colour and border
 * size between a shape and the controls.
 */
#include "carddoc/dialogs/ShapeControls.h"

#include "carddoc/dialogs/ColorGrid.h"
#include "carddoc/objects/ShapeObject.h"
#include "foundation/dialogs/EVerify.h"
#include "platform/rtl/EventBoundary.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// Upper bound shared by the size edit and by BorderSize's check.
constexpr int32_t HighestSize = 100;

} // namespace

TShapeControls::TShapeControls(QWidget* parent, QGridLayout* grid, int row, const TCaptions& captions) {
    LColor = new QLabel(captions.Color, parent);
    CColor = new TColorGrid(parent);
    LColor->setBuddy(CColor);
    CClear = new QCheckBox(QStringLiteral("Cl&ear"), parent);
    LBorder = new QLabel(captions.BorderColor, parent);
    CBorder = new TColorGrid(parent);
    LBorder->setBuddy(CBorder);
    LBSize = new QLabel(captions.BorderSize, parent);
    EBSize = new TEditNumber(parent);
    EBSize->SetLow(captions.LowestSize);
    EBSize->SetHigh(HighestSize);
    LBSize->setBuddy(EBSize);

    grid->addWidget(LColor, row, 0);
    grid->addWidget(LBorder, row, 1);
    grid->addWidget(CColor, row + 1, 0);
    grid->addWidget(CBorder, row + 1, 1);
    grid->addWidget(CClear, row + 2, 0);
    grid->addWidget(LBSize, row + 3, 0);
    grid->addWidget(EBSize, row + 3, 1);

    // The connections use parent as their context, so they end with parent and not with this
    // object. The captured this must therefore stay alive as long as parent does.
    QObject::connect(CClear, &QCheckBox::toggled, parent,
                     [this, parent] { RunEventHandler(parent, [this] { CClearClick(); }); });
    QObject::connect(EBSize, &QLineEdit::textChanged, parent,
                     [this, parent] { RunEventHandler(parent, [this] { EBSizeChange(); }); });
}

void TShapeControls::CClearClick() {
    const bool enabled = !CClear->isChecked();
    LColor->setEnabled(enabled);
    CColor->setEnabled(enabled);
}

uint8_t TShapeControls::BorderSize() const {
    bool ok = false;
    const int size = EBSize->text().trimmed().toInt(&ok);
    // Examples: "7" gives 7, while "", "abc", "-3" and "150" all give 0. A 0 also disables the
    // border colour in EBSizeChange.
    return ok && size > 0 && size <= HighestSize ? uint8_t(size) : 0;
}

void TShapeControls::EBSizeChange() {
    const bool enabled = BorderSize() > 0;
    LBorder->setEnabled(enabled);
    CBorder->setEnabled(enabled);
}

void TShapeControls::ApplyRules() {
    CClearClick();
    EBSizeChange();
}

void TShapeControls::Fill(const TShapeObject& shape) {
    CColor->SetForegroundIndex(shape.FillColor());
    CClear->setChecked(shape.Clear());
    CBorder->SetForegroundIndex(shape.BorderColor());
    EBSize->SetValue(shape.BorderSize());
}

void TShapeControls::Apply(TShapeObject& shape) const {
    shape.SetFillColor(CColor->ForegroundIndex());
    shape.SetClear(CClear->isChecked());
    shape.SetBorderColor(CBorder->ForegroundIndex());
    // Stores BorderSize rather than the edit's value, so an empty or out-of-range field saves a
    // border of 0.
    shape.SetBorderSize(BorderSize());
}
