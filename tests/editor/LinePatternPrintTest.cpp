// Dashed, dotted and dash-dot lines on paper: the pattern the screen shows, at the
// printer's resolution.
#include "platform/printer/Printer.h"
#include "tests/editor/PrintTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace brevanto {

namespace {

struct TLinePatternCase {
    TPenStyle Style;
    // The PDF printer (600 dots per inch) instead of a print queue (300).
    bool PdfPrinter;
};
void PrintTo(const TLinePatternCase& c, std::ostream* os) {
    *os << "style " << int(c.Style) << (c.PdfPrinter ? ", PDF printer" : ", print queue");
}

class LinePatternPrintTest : public CardPdfPrintTest, public ::testing::WithParamInterface<TLinePatternCase> {
protected:
    void SetUp() override {
        CardPdfPrintTest::SetUp();
        if (!GetParam().PdfPrinter)
            InstallPrinter(QPageSize::Letter);
    }

    int Dpi() const {
        return GetParam().PdfPrinter ? TPrinter::PdfPixelsPerInch : RecordingPrintSystem::PixelsPerInch;
    }
    QString PrintedFile() const { return GetParam().PdfPrinter ? GreetingPdf() : System->Jobs.value(0); }
};

// The dashes are counted along the line's middle row: on the screen, and on the
// printed page drawn at the printer's resolution (the certificate's panel is the
// whole paper).
TEST_P(LinePatternPrintTest, TheLinePrintsWithTheDashesTheScreenShows) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    const int onScreen = ScreenDashes(AddStyledLine(*card, GetParam().Style));

    Print(*card, Questions);

    // The band of paper along the line, an inch each side of it.
    const TRect line = StyledLineBounds;
    const auto pixel = [this](int32_t hundredths) { return hundredths * Dpi() / 100; };
    const QImage band = RenderPdfArea(PrintedFile(), Dpi(),
                                      QRect(0, pixel(line.Top) - Dpi(), pixel(line.Right + 100), 2 * Dpi()));
    ASSERT_FALSE(band.isNull());
    const int onPaper = DarkRuns(band, Dpi(), pixel(line.Left), pixel(line.Right));
    EXPECT_GE(onScreen, 16) << "the screen shows the pattern";
    EXPECT_GT(onPaper, 1) << "the printed line has gaps";
    EXPECT_NEAR(onPaper, onScreen, 1);
}

INSTANTIATE_TEST_SUITE_P(StylesAndResolutions, LinePatternPrintTest,
                         ::testing::Values(TLinePatternCase{psDash, false}, TLinePatternCase{psDot, false},
                                           TLinePatternCase{psDashDot, false}, TLinePatternCase{psDash, true},
                                           TLinePatternCase{psDot, true},
                                           TLinePatternCase{psDashDotDot, true}));

} // namespace

} // namespace brevanto
