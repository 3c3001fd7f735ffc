#include "editor/newdoc/StockLengthText.h"

#include "foundation/winutil/IntlSettings.h"
#include "platform/db/core/Field.h"
#include "platform/db/core/FieldText.h"

#include <cmath>

namespace brevanto {

namespace {

constexpr double MillimetresPerInch = 25.4;
// Tenths of a millimetre and thousandths of an inch: the precision stock sizes
// are given to.
constexpr double MillimetreSteps = 10;
constexpr double InchSteps = 1000;

double RoundedTo(double value, double steps) {
    return std::round(value * steps) / steps;
}

} // namespace

QString StockLengthText(double inches, bool metric) {
    if (metric)
        return FloatToText(RoundedTo(inches * MillimetresPerInch, MillimetreSteps)) + QStringLiteral(" mm");
    return FloatToText(RoundedTo(inches, InchSteps)) + QStringLiteral(" in");
}

void TStockLengthText::DataChange() {
    const TField* field = Field();
    setText(field && !field->IsNull() ? StockLengthText(field->AsFloat(), MetricMeasure) : QString());
    if (AutoSize())
        adjustSize();
}

} // namespace brevanto
