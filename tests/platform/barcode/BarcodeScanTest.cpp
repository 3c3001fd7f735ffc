#include "tests/platform/barcode/BarcodeImages.h"

#include <gtest/gtest.h>

namespace {

struct TScanCase {
    TBarCodeType Type;
    QString Data;
    double BarWidth;
    // What a scanner reads: with the check digit where the symbology adds one.
    QString Decoded;
};

void PrintTo(const TScanCase& c, std::ostream* os) {
    *os << BarCodeTypeName(c.Type).toStdString() << " \"" << c.Data.toStdString() << "\"";
}

class BarcodeScan : public ::testing::TestWithParam<std::tuple<TScanCase, int32_t>> {};

// Drawn through the canvas at the resolution, with the human-readable text and a
// quiet zone of a quarter inch, the symbol reads back as its data.
TEST_P(BarcodeScan, ReadsBackAsItsData) {
    const auto& [c, resolution] = GetParam();
    TZintBarcode barcode = MakeBarcode(c.Type, c.Data, c.BarWidth, true);
    const QImage image = RenderBarcode(barcode, resolution, resolution / 4);
    // At screen resolution a module is one pixel, too fine for the scanner's edge
    // finder: it reads the picture with each pixel doubled.
    const int magnify = resolution < 200 ? 2 : 1;
    EXPECT_EQ(
        ScanWithZbar(image.scaled(image.size() * magnify, Qt::IgnoreAspectRatio, Qt::FastTransformation)),
        c.Decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Symbologies, BarcodeScan,
    ::testing::Combine(::testing::Values(TScanCase{bcUPC_A, "01234567890", 0.013, "012345678905"},
                                         TScanCase{bcUPC_A, "036000291452", 0.013, "036000291452"},
                                         TScanCase{bcEAN_13, "978020137962", 0.013, "9780201379624"},
                                         TScanCase{bcInt2of5, "0123456789", 0.015, "0123456789"},
                                         TScanCase{bcCode39, "CODE-39 $/+%.", 0.010, "CODE-39 $/+%."},
                                         TScanCase{bcCode128, "Hello, World!", 0.015, "Hello, World!"},
                                         // Latin-1 letters are shifted by FNC4, which the
                                         // scanner drops: it reads the letter less 128.
                                         TScanCase{bcCode128, "x" + QString(QChar(0xD0)) + "012345", 0.015,
                                                   "xP012345"},
                                         // The start character older documents' data
                                         // begins with is no letter of the data.
                                         TScanCase{bcCode128, QString(QChar(0xD0)) + "012345", 0.015,
                                                   "012345"}),
                       ::testing::Values(96, 600)));

// The add-on is a symbol of its own beside the main one.
TEST(BarcodeScanAddOn, ReadsBackBesideTheMainSymbol) {
    TZintBarcode barcode = MakeBarcode(bcEAN_13, "978020137962+51995", 0.013, true);
    const QImage image = RenderBarcode(barcode, 600, 150);
    QStringList read = ScanWithZbar(image).split(u'\n');
    read.sort();
    EXPECT_EQ(read, QStringList({"51995", "9780201379624"}));
}

} // namespace
