/*
 * Renders PostNet ZIP codes at screen and printer resolution and reads back each bar's height and
 * width from the image. It compares the full and half bar sequence with one built from the digit
 * table plus the mod-10 check digit, and checks the spacing is about 22 bars per inch. A separate
 * test checks that turning on the text adds a line with the ZIP code below the bars.
 */
#include "tests/platform/barcode/BarcodeImages.h"

#include <gtest/gtest.h>

namespace {

// The published table of PostNet digits: five bars, two of them full ('1').
const char* const PostnetDigits[10] = {"11000", "00011", "00101", "00110", "01001",
                                       "01010", "01100", "10001", "10010", "10100"};

// Full ('1') and half ('0') bars of a ZIP code: a frame bar, the digits, the
// check digit that makes the sum a multiple of ten, a frame bar.
QString ExpectedBars(const QString& zip) {
    QString bars = "1";
    int sum = 0;
    for (QChar digit : zip) {
        bars += PostnetDigits[digit.digitValue()];
        sum += digit.digitValue();
    }
    // For "55555" the digits sum to 25, so the check digit is (10 − 5) % 10 = 5. A sum that is
    // already a multiple of ten gets 0, not 10.
    return bars + PostnetDigits[(10 - sum % 10) % 10] + "1";
}

class Postnet : public ::testing::TestWithParam<std::tuple<QString, int32_t>> {};

TEST_P(Postnet, BarsFollowThePublishedTable) {
    const auto& [zip, resolution] = GetParam();
    TZintBarcode barcode = MakeBarcode(bcPostnet, zip, 0.018, false);
    const int margin = 10;
    const QImage image = RenderBarcode(barcode, resolution, margin);
    // At 600 pixels per inch full bars are 75 pixels high and half bars 30; at 96 they are 12 and
    // 5 (4.8 rounded).
    const int fullHeight = int(std::lround(0.125 * resolution));
    const int halfHeight = int(std::lround(0.05 * resolution));
    // The bottom row of a full bar is scanned; every bar, full or half, must end on that row,
    // which the Bottom check below asserts.
    const std::vector<TFoundBar> found = FindBars(image, margin + fullHeight - 1);
    QString bars;
    for (const TFoundBar& bar : found) {
        EXPECT_EQ(bar.Bottom, margin + fullHeight);
        // Bars are 0.018 inch wide: 10.8 rounds to 11 pixels at 600 ppi, and 1.728 rounds to 2 at
        // 96.
        EXPECT_EQ(bar.Right - bar.Left, int(std::lround(0.018 * resolution)));
        const int height = bar.Bottom - bar.Top;
        EXPECT_TRUE(height == fullHeight || height == halfHeight) << height;
        bars += height == fullHeight ? "1" : "0";
    }
    EXPECT_EQ(bars, ExpectedBars(zip));
    // About 22 bars to the inch.
    const double pitch = double(found.back().Left - found.front().Left) / double(found.size() - 1);
    EXPECT_NEAR(resolution / pitch, 22, 2.5);
}

INSTANTIATE_TEST_SUITE_P(ZipCodes, Postnet,
                         ::testing::Combine(::testing::Values("012345678", "55555", "12345678901"),
                                            ::testing::Values(96, 600)));

TEST(PostnetText, ShowsTheZipCodeUnderTheBars) {
    TZintBarcode plain = MakeBarcode(bcPostnet, "12345", 0.018, false);
    TZintBarcode text = MakeBarcode(bcPostnet, "12345", 0.018, true);
    plain.ComputeBarPattern(300);
    text.ComputeBarPattern(300);
    ASSERT_EQ(text.BarPattern().Texts.size(), 1u);
    EXPECT_EQ(text.BarPattern().Texts[0].Text, "12345");
    // The text line lies below the bars, so the pattern's bounds must reach lower than without
    // text.
    EXPECT_GT(text.BarPattern().Bounds.Bottom, plain.BarPattern().Bounds.Bottom);
}

} // namespace
