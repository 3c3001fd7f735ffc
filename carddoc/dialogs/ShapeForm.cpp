/*
 * Builds and runs the properties dialog of rectangles, rounded rectangles and ellipses. The shared
 * shape controls take grid rows 0-3, and a "Height = Width" box and two centring boxes take rows
 * 4-6. Execute titles the form with the shape's type name and points "Default" at that kind's
 * defaults group. It presets "Height = Width" for square bounds, then fills the controls, shows
 * the form and, after OK, applies them. When the box is checked it also makes the bounds square
 * before finishing the edit.
 */
#include "carddoc/dialogs/ShapeForm.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/dialogs/ColorGrid.h"
#include "carddoc/dialogs/ObjectEdit.h"
#include "carddoc/objects/KindDefaults.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RoundedRectangle.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/Format.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

constexpr int ShapeHelpContext = 10021;

// Checked in this order. Any shape that is neither a rectangle nor a rounded rectangle writes to
// the ellipse defaults.
TShapeDefaults& DefaultsGroupOf(const TShapeObject& shape) {
    TObjectDefaults& defaults = KindDefaults();
    if (dynamic_cast<const TRectangleObject*>(&shape))
        return defaults.Rectangle;
    if (dynamic_cast<const TRRectangleObject*>(&shape))
        return defaults.RoundedRectangle;
    return defaults.Ellipse;
}

} // namespace

TShapeForm::TShapeForm(QWidget* parent) : TPropertiesForm(parent, QString(), ShapeHelpContext) {
    // The lowest border size is 0, which means no border.
    Shape = std::make_unique<TShapeControls>(this, Content(), 0,
                                             TShapeControls::TCaptions{QStringLiteral("&Color:"),
                                                                       QStringLiteral("&Border Color:"),
                                                                       QStringLiteral("Border &Size:"), 0});
    HeightWidth = new QCheckBox(QStringLiteral("Height = &Width"), this);
    CCenterH = new QCheckBox(QStringLiteral("Center Hori&zontally"), this);
    CCenterV = new QCheckBox(QStringLiteral("Center &Vertically"), this);
    Content()->addWidget(HeightWidth, 4, 0, 1, 2);
    Content()->addWidget(CCenterH, 5, 0, 1, 2);
    Content()->addWidget(CCenterV, 6, 0, 1, 2);
    AddButtonRow();
}

TShapeForm::~TShapeForm() = default;

void TShapeForm::Fill(const TShapeObject& shape) {
    Shape->Fill(shape);
    CCenterH->setChecked(shape.CenterH);
    CCenterV->setChecked(shape.CenterV);
}

void TShapeForm::Apply(TShapeObject& shape) const {
    Shape->Apply(shape);
    shape.CenterH = CCenterH->isChecked();
    shape.CenterV = CCenterV->isChecked();
}

void TShapeForm::BeforeShowModal() {
    TPropertiesForm::BeforeShowModal();
    Shape->ApplyRules();
}

void TShapeForm::StoreDefaults() {
    // Nothing is written until SetDefaultsGroup has been called. Execute always calls it.
    if (!FDefaults)
        return;
    FDefaults->Color = Shape->CColor->ForegroundIndex();
    FDefaults->Clear = Shape->CClear->isChecked();
    FDefaults->BorderColor = Shape->CBorder->ForegroundIndex();
    FDefaults->BorderSize = Shape->BorderSize();
    FDefaults->CenterHorizontally = CCenterH->isChecked();
    FDefaults->CenterVertically = CCenterV->isChecked();
}

bool TShapeForm::Execute(TShapeObject& shape) {
    TShapeForm form;
    form.setWindowTitle(Format("%s Object Properties", {shape.GetTypeName()}));
    form.SetDefaultsGroup(&DefaultsGroupOf(shape));
    const TRect& b = shape.Bounds();
    // A square shape gets the box checked and disabled, so it stays square. Squaring it again at
    // OK changes nothing.
    if (b.Width() == b.Height()) {
        form.HeightWidth->setChecked(true);
        form.HeightWidth->setEnabled(false);
    }
    form.Fill(shape);
    if (form.ShowModal() != mrOk)
        return false;
    form.Apply(shape);
    // The area is invalidated before the resize below, so it covers the bounds the shape had after
    // Apply.
    InvalidateObjectArea(shape);
    if (form.HeightWidth->isChecked()) {
        const TRect& r = shape.Bounds();
        // Height becomes the width, keeping left, top and right. For example, left 10, top 20 and
        // right 60 give bottom 70.
        shape.SetBounds(TRect{r.Left, r.Top, r.Right, r.Top + r.Right - r.Left});
    }
    FinishObjectEdit(shape);
    return true;
}
