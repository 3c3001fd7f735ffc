#pragma once

#include "platform/db/controls/DBText.h"

namespace brevanto {

// A length of the label stock table, given in inches there, as the user reads
// it: in millimetres ("66.7 mm") when the measurement system is metric, else
// in inches ("2.625 in").
QString StockLengthText(double inches, bool metric);

// A data-aware text of a length column of the label stock table, in the units of
// the measurement system (MetricMeasure) with their unit; empty for no value.
class TStockLengthText : public TDBText {
    Q_OBJECT
public:
    using TDBText::TDBText;

protected:
    void DataChange() override;
};

} // namespace brevanto
