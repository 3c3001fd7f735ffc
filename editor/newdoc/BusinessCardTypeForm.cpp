/*
 * Offers the three business card arrangements as radio buttons in one button group, with ids 0 to
 * 2, beside a picture of the arrangement chosen. The constructor builds and lays out the widgets,
 * then checks the arrangement of the given layout through SetItemIndex before any click is
 * connected. Every choice, whether set in code or clicked, ends in RBusinessCardTypeClick, which
 * turns the chosen id into a layout and shows that layout's bitmap enlarged.
 */
#include "editor/newdoc/BusinessCardTypeForm.h"

#include "carddoc/LayoutThumbnails.h"
#include "editor/common/ButtonRow.h"
#include "foundation/dialogs/PalForm.h"
#include "foundation/dialogs/StdBtns.h"
#include "platform/gdi/Bitmap.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int BusinessFormWidth = 427;
constexpr int BusinessFormHeight = 273;
constexpr int BusinessCardArrangements = 3;
// The layout pictures are small: shown three times their size, pixel for pixel.
constexpr int BusinessPictureScale = 3;
constexpr int BusinessPictureMargin = 8;

} // namespace

TBusinessCardTypeForm::TBusinessCardTypeForm(TCardLayout layout, QWidget* parent) : TDialog(parent) {
    setWindowTitle(QStringLiteral("Change Business Card Type"));
    SetHelpContext(BusinessCardTypeHelpContext);
    RemoveBorderIcons(this);
    resize(BusinessFormWidth, BusinessFormHeight);
    RBusinessCardType = new QGroupBox(QStringLiteral("Business Card Type"), this);
    RBusinessCardType->setObjectName(QStringLiteral("RBusinessCardType"));
    BusinessCardTypes = new QButtonGroup(this);
    auto* choices = new QVBoxLayout(RBusinessCardType);
    const QString names[BusinessCardArrangements] = {
        QStringLiteral("Connected (10)"), QStringLiteral("Separated (10)"), QStringLiteral("Separated (8)")};
    for (int i = 0; i < BusinessCardArrangements; ++i) {
        auto* button = new QRadioButton(names[i], RBusinessCardType);
        // Each button's id is its position in names, so checkedId is the arrangement index that
        // ItemIndex and BusinessCardLayout use.
        BusinessCardTypes->addButton(button, i);
        choices->addWidget(button);
    }
    BusinessCardTypeImage = new QLabel(this);
    BusinessCardTypeImage->setObjectName(QStringLiteral("BusinessCardTypeImage"));
    BusinessCardTypeImage->setAlignment(Qt::AlignCenter);
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);

    // The picture in a sunken frame beside the choices, both at the top.
    BusinessCardTypeImage->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    BusinessCardTypeImage->setMargin(BusinessPictureMargin);
    auto* row = new QHBoxLayout;
    row->addWidget(RBusinessCardType, 1, Qt::AlignTop);
    row->addWidget(BusinessCardTypeImage, 0, Qt::AlignTop);
    auto* form = new QVBoxLayout(this);
    form->addLayout(row);
    form->addStretch();
    form->addLayout(ButtonRow({OK, Cancel, Help}));

    // The arrangement is the layout's distance from the first arrangement's layout. The layout two
    // after it gives index 2. Any layout before it, or more than two after it, gives a value that
    // SetItemIndex replaces by 0.
    SetItemIndex(int(layout) - int(BusinessCardLayout(0)));
    // Only user clicks come here; the first picture was already drawn by SetItemIndex above.
    connect(BusinessCardTypes, &QButtonGroup::idClicked, this,
            [this] { RunEventHandler(this, [this] { RBusinessCardTypeClick(); }); });
}

int TBusinessCardTypeForm::ItemIndex() const {
    return BusinessCardTypes->checkedId();
}

// A layout that is no business card's chooses the first arrangement.
void TBusinessCardTypeForm::SetItemIndex(int index) {
    if (index < 0 || index >= BusinessCardArrangements)
        index = 0;
    // setChecked emits no idClicked, so the picture is redrawn here directly.
    BusinessCardTypes->button(index)->setChecked(true);
    RBusinessCardTypeClick();
}

TCardLayout TBusinessCardTypeForm::SelectedLayout() const {
    return BusinessCardLayout(ItemIndex());
}

void TBusinessCardTypeForm::RBusinessCardTypeClick() {
    const QImage picture = LayoutBitmap(SelectedLayout()).ToImage();
    // Fast transformation copies each pixel into a three-by-three block with no smoothing, so a 10
    // by 8 bitmap shows as 30 by 24.
    BusinessCardTypeImage->setPixmap(QPixmap::fromImage(
        picture.scaled(picture.size() * BusinessPictureScale, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

} // namespace brevanto
