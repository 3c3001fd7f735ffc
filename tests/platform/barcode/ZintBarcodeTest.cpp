#include "platform/barcode/ZintBarcode.h"

#include "platform/gdi/Canvas.h"
#include "tests/platform/barcode/BarcodeImages.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Everything a refused setting must leave as it was.
struct TBarcodeState {
    QString Data;
    TBarCodeType Type;
    double BarWidth;
    bool ShowText;
    int32_t Width;
    int32_t Height;
    TRect BarBounds;
    size_t BarCount;
    int32_t PatternResolution;

    explicit TBarcodeState(const TZintBarcode& b)
        : Data(b.Data()), Type(b.BarCodeType()), BarWidth(b.BarWidth()), ShowText(b.PrintHumanReadable()),
          Width(b.ClientWidth()), Height(b.ClientHeight()), BarBounds(b.BarPattern().Bounds),
          BarCount(b.BarPattern().Bars.size()), PatternResolution(b.BarPattern().PixelsPerInch) {}
    bool operator==(const TBarcodeState& o) const {
        return Data == o.Data && Type == o.Type && BarWidth == o.BarWidth && ShowText == o.ShowText &&
               Width == o.Width && Height == o.Height && BarBounds.Left == o.BarBounds.Left &&
               BarBounds.Right == o.BarBounds.Right && BarBounds.Bottom == o.BarBounds.Bottom &&
               BarCount == o.BarCount && PatternResolution == o.PatternResolution;
    }
};

// A UPC-A sample, painted and with its patterns computed at 300 pixels per inch.
TZintBarcode PreparedSample() {
    TZintBarcode barcode = MakeBarcode(bcUPC_A, "01234567890", 0.013, true);
    barcode.Paint();
    barcode.ComputeBarPattern(300);
    barcode.ComputeAddOnPattern(300);
    return barcode;
}

TEST(ZintBarcode, RefusedSettingsLeaveTheComponentAsItWas) {
    TZintBarcode barcode = PreparedSample();
    const TBarcodeState before(barcode);
    EXPECT_THROW(barcode.SetData("012345678901"), EBarcodeError);
    EXPECT_THROW(barcode.SetData("ABC"), EBarcodeError);
    EXPECT_THROW(barcode.SetBarCodeType(TBarCodeType(6)), EBarcodeError);
    for (double width : {0.0, -0.01, 1.5, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(barcode.SetBarWidth(width), EBarcodeError) << width;
    for (int32_t resolution : {0, -96, 1000000}) {
        EXPECT_THROW(barcode.ComputeBarPattern(resolution), EBarcodeError);
        EXPECT_THROW(barcode.ComputeAddOnPattern(resolution), EBarcodeError);
    }
    EXPECT_TRUE(TBarcodeState(barcode) == before);
}

// A new symbology keeps data it cannot encode: computing and painting fail and
// keep the last patterns and size, until data it takes is set.
TEST(ZintBarcode, DataTheNewSymbologyCannotEncodeKeepsTheLastPatterns) {
    TZintBarcode barcode = PreparedSample();
    barcode.SetBarCodeType(bcEAN_13);
    const TBarcodeState before(barcode);
    EXPECT_THROW(barcode.ComputeBarPattern(300), EBarcodeError);
    EXPECT_THROW(barcode.Paint(), EBarcodeError);
    EXPECT_TRUE(TBarcodeState(barcode) == before);

    barcode.SetData("012345678901");
    barcode.ComputeBarPattern(300);
    EXPECT_EQ(barcode.BarPattern().Texts.size(), 3u); // the EAN-13 digit groups
}

int32_t Module(double barWidth, int32_t pixelsPerInch) {
    return std::max(1, int32_t(std::lround(barWidth * pixelsPerInch)));
}

// Without text a linear symbol is its modules times the bar width in whole pixels.
TEST(ZintBarcode, SizeFollowsTheModulesAndTheResolution) {
    struct TCase {
        TBarCodeType Type;
        QString Data;
        double BarWidth;
        int Modules;
    };
    for (const TCase& c : {TCase{bcCode39, "012345", 0.010, 103}, TCase{bcUPC_A, "01234567890", 0.013, 95},
                           TCase{bcInt2of5, "0123456789", 0.015, 99}}) {
        for (int32_t resolution : {96, 300, 600}) {
            TZintBarcode painted(resolution);
            painted.SetBarCodeType(c.Type);
            painted.SetBarWidth(c.BarWidth);
            painted.SetPrintHumanReadable(false);
            painted.SetData(c.Data);
            painted.Paint();
            EXPECT_EQ(painted.ClientWidth(), c.Modules * Module(c.BarWidth, resolution))
                << c.Data.toStdString() << " at " << resolution;
            painted.ComputeBarPattern(resolution);
            EXPECT_EQ(painted.BarPattern().Bounds.Width(), painted.ClientWidth());
        }
    }
}

TEST(ZintBarcode, SizeFollowsTheDataAndTheText) {
    TZintBarcode barcode;
    barcode.SetBarCodeType(bcCode39);
    barcode.SetBarWidth(0.010);
    barcode.SetPrintHumanReadable(false);
    barcode.SetData("012");
    barcode.Paint();
    const TRect shortPlain = barcode.ClientRect();
    barcode.SetData("0123456789");
    barcode.Paint();
    const TRect longPlain = barcode.ClientRect();
    barcode.SetPrintHumanReadable(true);
    barcode.Paint();
    const TRect longText = barcode.ClientRect();
    EXPECT_EQ(longPlain.Width() - shortPlain.Width(), 7 * 13); // seven more characters of 13 modules
    EXPECT_EQ(longPlain.Height(), shortPlain.Height());
    EXPECT_GT(longText.Height(), longPlain.Height());
    EXPECT_EQ(longText.Width(), longPlain.Width());
}

// UPC-A and EAN-13 print their first digit left of the bars, UPC-A its last one
// right of them, so the bars start further in with text than without.
TEST(ZintBarcode, UpcDigitsOutsideTheBarsWidenTheSymbol) {
    TZintBarcode plain = MakeBarcode(bcUPC_A, "01234567890", 0.013, false);
    TZintBarcode text = MakeBarcode(bcUPC_A, "01234567890", 0.013, true);
    plain.ComputeBarPattern(600);
    text.ComputeBarPattern(600);
    EXPECT_EQ(plain.BarPattern().Bars.front().Left, 0);
    EXPECT_GT(text.BarPattern().Bars.front().Left, 0);
    EXPECT_GT(text.BarPattern().Bounds.Right - text.BarPattern().Bars.back().Right, 0);
    ASSERT_EQ(text.BarPattern().Texts.size(), 4u);
    EXPECT_EQ(text.BarPattern().Texts[0].Text, "0");
    EXPECT_EQ(text.BarPattern().Texts[3].Text, "5"); // the check digit
}

TEST(ZintBarcode, AddOnPatternHoldsTheSupplementOnly) {
    TZintBarcode barcode = MakeBarcode(bcEAN_13, "012345678901", 0.013, true);
    barcode.ComputeAddOnPattern(300);
    EXPECT_TRUE(barcode.AddOnPattern().Bars.empty());
    EXPECT_EQ(barcode.AddOnPattern().PixelsPerInch, 300);

    barcode.SetData("012345678901+12345");
    barcode.ComputeBarPattern(300);
    barcode.ComputeAddOnPattern(300);
    const TBarcodePattern& addOn = barcode.AddOnPattern();
    ASSERT_FALSE(addOn.Bars.empty());
    EXPECT_GT(addOn.Bars.front().Left, barcode.BarPattern().Bars.back().Right);
    ASSERT_EQ(addOn.Texts.size(), 1u);
    EXPECT_EQ(addOn.Texts[0].Text, "12345");
    // The main symbol is the same as without the add-on.
    TZintBarcode single = MakeBarcode(bcEAN_13, "012345678901", 0.013, true);
    single.ComputeBarPattern(300);
    EXPECT_EQ(single.BarPattern().Bars.size(), barcode.BarPattern().Bars.size());
}

// Patterns kept for one resolution are drawn at another in proportion.
TEST(ZintBarcode, DrawsKeptPatternsScaledToTheResolution) {
    TZintBarcode barcode = MakeBarcode(bcCode128, "Scale", 0.015, false);
    barcode.ComputeBarPattern(96);
    const TRect kept = barcode.BarPattern().Bounds;
    QImage image(4 * kept.Width(), 4 * kept.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(image, 192);
        barcode.DrawTo(canvas, 3, 5, 192);
    }
    const std::vector<TFoundBar> bars = FindBars(image, 6);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front().Left, 3);
    EXPECT_EQ(bars.front().Top, 5);
    EXPECT_EQ(bars.back().Right, 3 + 2 * kept.Width());
    EXPECT_EQ(bars.front().Bottom, 5 + 2 * kept.Height());
}

TEST(ZintBarcode, DrawingLeavesTheCanvasAsItWas) {
    TZintBarcode barcode = PreparedSample();
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(image, 300);
    canvas.Brush().SetColor(clRed);
    canvas.Font().SetName("Times New Roman");
    canvas.Font().SetHeight(-20);
    canvas.SetTextAlign(TA_BASELINE);
    barcode.DrawTo(canvas, 10, 10, 300);
    EXPECT_EQ(canvas.Brush().Color(), clRed);
    EXPECT_EQ(canvas.Brush().Style(), bsSolid);
    EXPECT_EQ(canvas.Font().Name(), "Times New Roman");
    EXPECT_EQ(canvas.Font().Height(), -20);
    EXPECT_EQ(canvas.TextAlign(), TA_BASELINE);
}

TEST(ZintBarcode, DrawsNothingBeforeAPatternIsComputed) {
    TZintBarcode barcode = MakeBarcode(bcCode39, "012345", 0.010, true);
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(image, 96);
        barcode.DrawTo(canvas, 0, 0, 96);
    }
    EXPECT_TRUE(FindBars(image, 10).empty());
    EXPECT_EQ(barcode.ClientWidth(), 0);
}

struct THumanReadableCase {
    TBarCodeType Type;
    QString Data;
    // The texts under the bars, joined.
    QString Shown;
};

void PrintTo(const THumanReadableCase& c, std::ostream* os) {
    *os << BarCodeTypeName(c.Type).toStdString() << " \"" << c.Data.toStdString() << "\"";
}

class ZintHumanReadable : public ::testing::TestWithParam<THumanReadableCase> {};

QString ShownText(const TBarcodePattern& pattern) {
    QString shown;
    for (const TPatternText& text : pattern.Texts)
        shown += text.Text;
    return shown;
}

// The text under the bars is the data (with the check digit the symbology
// adds), in printable characters only: no start, stop or function character is
// drawn as a letter, on the screen or on the printer.
TEST_P(ZintHumanReadable, ShowsOnlyPrintableTextOfTheData) {
    const THumanReadableCase& c = GetParam();
    TZintBarcode barcode = MakeBarcode(c.Type, c.Data, 0.015, true);
    for (const int32_t resolution : {96, 600}) {
        SCOPED_TRACE(resolution);
        barcode.ComputeBarPattern(resolution);
        barcode.ComputeAddOnPattern(resolution);
        const QString shown = ShownText(barcode.BarPattern()) + ShownText(barcode.AddOnPattern());
        EXPECT_EQ(shown, c.Shown);
        for (const QChar letter : shown)
            EXPECT_TRUE(letter.isPrint()) << "U+" << std::hex << int(letter.unicode());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Symbologies, ZintHumanReadable,
    ::testing::Values(THumanReadableCase{bcUPC_A, "01234567890", "012345678905"},
                      THumanReadableCase{bcUPC_A, "01234567890+12", "01234567890512"},
                      THumanReadableCase{bcEAN_13, "012345678901", "0123456789012"},
                      THumanReadableCase{bcInt2of5, "0123456789", "0123456789"},
                      THumanReadableCase{bcCode128, "012345", "012345"},
                      // The start character of older documents' data is not shown.
                      THumanReadableCase{bcCode128, QString(QChar(0xD0)) + "012345", "012345"},
                      // Elsewhere the letter is data and shown.
                      THumanReadableCase{bcCode128, "x" + QString(QChar(0xD0)), "x" + QString(QChar(0xD0))},
                      // Control characters show as spaces.
                      THumanReadableCase{bcCode128, "a\tb\x7f" + QString(QChar(0x85)) + "c", "a b  c"},
                      // Code 39's start and stop character "*" is not shown.
                      THumanReadableCase{bcCode39, "012345", "012345"},
                      THumanReadableCase{bcCode39, "CODE-39 $/+%.", "CODE-39 $/+%."},
                      THumanReadableCase{bcPostnet, "012345678", "012345678"}));

// The start character is not encoded as data: the symbol is that of the data
// without it.
TEST(ZintBarcode, Code128StartCharacterIsNotEncoded) {
    TZintBarcode plain = MakeBarcode(bcCode128, "012345", 0.015, false);
    TZintBarcode started = MakeBarcode(bcCode128, QString(QChar(0xD0)) + "012345", 0.015, false);
    plain.ComputeBarPattern(300);
    started.ComputeBarPattern(300);
    ASSERT_EQ(started.BarPattern().Bars.size(), plain.BarPattern().Bars.size());
    for (size_t i = 0; i < plain.BarPattern().Bars.size(); ++i) {
        EXPECT_EQ(started.BarPattern().Bars[i].Left, plain.BarPattern().Bars[i].Left);
        EXPECT_EQ(started.BarPattern().Bars[i].Right, plain.BarPattern().Bars[i].Right);
    }
    // The start character alone is no data.
    EXPECT_THROW(started.SetData(QString(QChar(0xD0))), EBarcodeError);
}

} // namespace
