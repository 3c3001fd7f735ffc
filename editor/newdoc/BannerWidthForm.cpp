/*
 * Asks for a new banner width, held in hundredths of an inch and shown in inches or centimeters
 * with two places. The constructor turns the label width into the shown unit, rounds it to what
 * the field shows and sets the field's limits from it. NewLabelWidth and LabelWidthOf turn an
 * entered width back into hundredths of an inch, clamped to what a sheet can hold.
 */
#include "editor/newdoc/BannerWidthForm.h"

#include "editor/common/ButtonRow.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/PalForm.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/utilities/NumberRoutines.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int BannerFormWidth = 272;
constexpr int BannerFormHeight = 65;
constexpr int BannerWidthPlaces = 2;
// The same limits hold for centimeters and inches, as numbers in the field's own unit.
constexpr double LowestBannerWidth = 10;
constexpr double HighestUsualBannerWidth = 100;
// The widest banner a sheet can describe: its lengths are 16-bit values without
// sign, in hundredths of an inch.
constexpr int32_t WidestBannerWidth = 65535;

// value as the field shows it: a width the field cannot show exactly would
// otherwise lie just above its own upper limit once shown.
double RoundedToShownPlaces(double value) {
    // With two places, 12.345 becomes 1234.5, rounds to 1235 and gives 12.35.
    const double scale = std::pow(10.0, BannerWidthPlaces);
    return std::round(value * scale) / scale;
}

} // namespace

TBannerWidthForm::TBannerWidthForm(int32_t labelWidth, bool metric, QWidget* parent)
    : TDialog(parent), FMetric(metric) {
    setWindowTitle(QStringLiteral("Change Banner Width"));
    SetHelpContext(BannerWidthHelpContext);
    RemoveBorderIcons(this);
    resize(BannerFormWidth, BannerFormHeight);
    ENewWidth = new TEditReal(this);
    ENewWidth->setObjectName(QStringLiteral("ENewWidth"));
    LNewWidth = new QLabel(
        metric ? QStringLiteral("&New width (centimeters):") : QStringLiteral("&New width (inches):"), this);
    LNewWidth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LNewWidth->setBuddy(ENewWidth);
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);

    // A labelWidth of 1150 gives 11.5 inches.
    const long double inches = labelWidth / 100.0L;
    const double width = RoundedToShownPlaces(double(metric ? InchToCm(inches) : inches));
    ENewWidth->SetPlaces(BannerWidthPlaces);
    // The upper limit is 100 unless the current width is larger: a 150-inch banner gets a limit of
    // 150, so it can be kept.
    ENewWidth->SetHigh(std::max(width, HighestUsualBannerWidth));
    ENewWidth->SetLow(LowestBannerWidth);
    ENewWidth->SetValue(width);

    auto* row = new QHBoxLayout;
    row->addWidget(LNewWidth, 1);
    row->addWidget(ENewWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(ButtonRow({OK, Cancel, Help}));
}

int32_t TBannerWidthForm::NewLabelWidth() const {
    // The unit chosen at construction decides how the entered value is read.
    return LabelWidthOf(ENewWidth->Value(), FMetric);
}

int32_t TBannerWidthForm::LabelWidthOf(double width, bool metric) {
    const long double inches = metric ? CmToInch(width) : static_cast<long double>(width);
    // 11.5 inches gives 1150; a width of 700 inches gives 70000, clamped to 65535, and a negative
    // result is clamped to 0.
    return int32_t(std::clamp<int64_t>(RoundHalfAway(inches * 100), 0, WidestBannerWidth));
}

} // namespace brevanto
