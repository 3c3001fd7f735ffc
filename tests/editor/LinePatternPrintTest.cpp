// Dashed, dotted and dash-dot lines on paper: the pattern the screen shows, at the
// printer's resolution.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/Line.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/printer/Printer.h"
#include "tests/editor/PrintTestSupport.h"

#include <ostream>

#include <gtest/gtest.h>

namespace brevanto {

namespace {

// A line four inches long, one inch from the paper's left edge and three from its
// top (the certificate's panel is the whole paper).
constexpr TRect LineBounds{100, 300, 500, 300};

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

    int Dpi() const { return GetParam().PdfPrinter ? TPrinter::PdfPixelsPerInch : RecordingPrintSystem::PixelsPerInch; }
    QString PrintedFile() const { return GetParam().PdfPrinter ? GreetingPdf() : System->Jobs.value(0); }
};

// The dashes are counted along the line's middle row: on the screen, and on the
// printed page drawn at the printer's resolution.
TEST_P(LinePatternPrintTest, TheLinePrintsWithTheDashesTheScreenShows) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    auto line = std::make_unique<TLineObject>(false, false, 0, uint8_t(GetParam().Style), 1);
    line->SetBounds(LineBounds);
    TLineObject& placed = *line;
    card->GetPage(0)->GetPanel(0)->AddObject(std::move(line));

    const int screenDpi = ScreenPixelsPerInch();
    const QImage screen = ScreenDrawing(placed, QSize(6 * screenDpi, 4 * screenDpi));
    const int onScreen = DarkRuns(screen, 3 * screenDpi, screenDpi, 5 * screenDpi);

    Print(*card, Questions);

    // The band of paper along the line, an inch each side of it.
    const QImage band = RenderPdfArea(PrintedFile(), Dpi(), QRect(0, 2 * Dpi(), 6 * Dpi(), 2 * Dpi()));
    ASSERT_FALSE(band.isNull());
    const int onPaper = DarkRuns(band, Dpi(), Dpi(), 5 * Dpi());
    EXPECT_GE(onScreen, 16) << "the screen shows the pattern";
    EXPECT_GT(onPaper, 1) << "the printed line has gaps";
    EXPECT_NEAR(onPaper, onScreen, 1);
}

INSTANTIATE_TEST_SUITE_P(StylesAndResolutions, LinePatternPrintTest,
                         ::testing::Values(TLinePatternCase{psDash, false}, TLinePatternCase{psDot, false},
                                           TLinePatternCase{psDashDot, false},
                                           TLinePatternCase{psDash, true}, TLinePatternCase{psDot, true},
                                           TLinePatternCase{psDashDotDot, true}));

} // namespace

} // namespace brevanto
