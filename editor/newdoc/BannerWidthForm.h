#pragma once

#include "foundation/dialogs/Dialog.h"

#include <cstdint>

class QLabel;
class TBitBtn;
class TEditReal;

namespace brevanto {

inline constexpr int BannerWidthHelpContext = 10036;

// "Change Banner Width": the banner's new width, in inches or, with the metric
// measurement, in centimetres, from 10 up to 100 or the width it has when that
// is more.
class TBannerWidthForm : public TDialog {
    Q_OBJECT
public:
    // labelWidth: the banner's width now, in hundredths of an inch (0 to 65535).
    TBannerWidthForm(int32_t labelWidth, bool metric, QWidget* parent = nullptr);

    // The width entered, in hundredths of an inch.
    int32_t NewLabelWidth() const;
    // A width in the unit shown, in hundredths of an inch (0 to 65535): rounded
    // half away from zero in extended precision (50 cm gives 1969).
    static int32_t LabelWidthOf(double width, bool metric);

    QLabel* LNewWidth = nullptr;
    TEditReal* ENewWidth = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

private:
    bool FMetric = false;
};

} // namespace brevanto
