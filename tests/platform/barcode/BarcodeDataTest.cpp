/*
 * Runs a table of symbology and data pairs through two paths: the standalone CheckBarcodeData
 * check, and SetData on a fresh TZintBarcode. A case with an empty Refusal must pass both paths.
 * Any other case must throw EBarcodeError whose message contains the Refusal text, and must leave
 * the component's data empty. A separate test checks the UPC/EAN check-digit computation on fixed
 * numbers.
 */
#include "platform/barcode/BarcodeData.h"

#include "platform/barcode/ZintBarcode.h"

#include <gtest/gtest.h>

namespace {

struct TDataCase {
    TBarCodeType Type;
    QString Data;
    // Empty when the data is accepted, else a part of the refusal's message.
    QString Refusal;
};

// Google Test calls this to name a parameter in failure output, so a failing case shows its
// symbology and data instead of raw bytes.
void PrintTo(const TDataCase& c, std::ostream* os) {
    *os << BarCodeTypeName(c.Type).toStdString() << " \"" << c.Data.toStdString() << "\"";
}

class BarcodeData : public ::testing::TestWithParam<TDataCase> {};

TEST_P(BarcodeData, IsAcceptedOrRefusedAsTheStandardSays) {
    const TDataCase& c = GetParam();
    if (c.Refusal.isEmpty()) {
        EXPECT_NO_THROW(CheckBarcodeData(c.Type, c.Data));
        return;
    }
    // FAIL() records the failure and returns from the test body, so reaching it means no exception
    // was thrown. An exception of any type other than EBarcodeError is not caught here and is
    // reported by Google Test as an error.
    try {
        CheckBarcodeData(c.Type, c.Data);
        FAIL() << "accepted";
    } catch (const EBarcodeError& e) {
        EXPECT_TRUE(e.Message().contains(c.Refusal)) << e.Message().toStdString();
    }
}

// The component refuses what the check refuses, and keeps its data.
TEST_P(BarcodeData, IsSetOnTheComponentOnlyWhenAccepted) {
    const TDataCase& c = GetParam();
    TZintBarcode barcode;
    barcode.SetBarCodeType(c.Type);
    if (c.Refusal.isEmpty()) {
        barcode.SetData(c.Data);
        EXPECT_EQ(barcode.Data(), c.Data);
        return;
    }
    EXPECT_THROW(barcode.SetData(c.Data), EBarcodeError);
    // The component is new, so the empty data shows that a refused SetData kept nothing of the
    // refused value.
    EXPECT_EQ(barcode.Data(), QString());
}

const QString Digits = QStringLiteral("digits only");

// Text after '+' is an add-on that must be 2 or 5 digits long. Data with a wrong check digit is
// refused with the correct digit in the message, and empty data is refused for each of the three
// symbologies tried.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, BarcodeData,
    ::testing::Values(
        TDataCase{bcUPC_A, "01234567890", ""}, TDataCase{bcUPC_A, "012345678905", ""},
        TDataCase{bcUPC_A, "012345678901", "check digit of 012345678901 should be 5"},
        TDataCase{bcUPC_A, "0123456789", "11 or 12 digits"},
        TDataCase{bcUPC_A, "0123456789012", "11 or 12 digits"}, TDataCase{bcUPC_A, "0123456789O", Digits},
        TDataCase{bcUPC_A, "01234567890+12", ""}, TDataCase{bcUPC_A, "01234567890+12345", ""},
        TDataCase{bcUPC_A, "01234567890+123", "2 or 5 digits"},
        TDataCase{bcUPC_A, "01234567890+", "2 or 5 digits"}, TDataCase{bcEAN_13, "012345678901", ""},
        TDataCase{bcEAN_13, "0123456789012", ""},
        TDataCase{bcEAN_13, "0123456789013", "check digit of 0123456789013 should be 2"},
        TDataCase{bcEAN_13, "01234567890", "12 or 13 digits"}, TDataCase{bcEAN_13, "012345678901+99", ""},
        TDataCase{bcInt2of5, "0123456789", ""}, TDataCase{bcInt2of5, "12", ""},
        TDataCase{bcInt2of5, "012345678", "an even number of digits"}, TDataCase{bcInt2of5, "12 4", Digits},
        TDataCase{bcCode128, QString(QChar(0xD0)) + "012345", ""},
        TDataCase{bcCode128, "Hello, World! ~", ""},
        TDataCase{bcCode128, QString(QChar(0x0100)), "cannot encode the character"},
        TDataCase{bcCode39, "012345", ""}, TDataCase{bcCode39, "CODE-39 $/+%.", ""},
        TDataCase{bcCode39, "Code", "cannot encode the character \"o\""},
        TDataCase{bcCode39, "A*B", "cannot encode the character \"*\""}, TDataCase{bcPostnet, "12345", ""},
        TDataCase{bcPostnet, "012345678", ""}, TDataCase{bcPostnet, "12345678901", ""},
        TDataCase{bcPostnet, "1234", "5, 9 or 11 digits"},
        TDataCase{bcPostnet, "1234567890", "5, 9 or 11 digits"}, TDataCase{bcPostnet, "12345-6789", Digits},
        TDataCase{bcUPC_A, "", "no data"}, TDataCase{bcCode128, "", "no data"},
        TDataCase{bcPostnet, "", "no data"}));

// Digits counted from the right are weighted 3, 1, 3, and so on. For "012345678901" the weight-3
// digits are 1, 9, 7, 5, 3 and 1, giving 26 × 3 = 78; the weight-1 digits sum to 20; 98 needs 2 to
// reach 100.
TEST(BarcodeCheckDigit, FollowsTheWeightsOfUpcAndEan) {
    EXPECT_EQ(UpcEanCheckDigit("01234567890"), 5);
    EXPECT_EQ(UpcEanCheckDigit("012345678901"), 2);
    EXPECT_EQ(UpcEanCheckDigit("400638133393"), 1);
    EXPECT_EQ(UpcEanCheckDigit("03600029145"), 2);
}

} // namespace
