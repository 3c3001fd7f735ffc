/*
 * Tests how each TCardLayout divides its paper into panels, what paper it prints on, and how the
 * printer's page is measured, with lengths in hundredths of an inch (Letter is 850 by 1100, A4 827
 * by 1169). Most cases run in the CardModelTest fixture, whose test printer reports a 25 offset on
 * every side. Setting MetricMeasure picks A4 instead of Letter before a card is built. Other tests
 * cover business-card, label and banner sheets, and check that measuring or laying out leaves the
 * printer's orientation and paper as they were.
 */
#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardLayoutSheets.h"
#include "carddoc/CardPanel.h"
#include "carddoc/CardPaper.h"
#include "carddoc/Hundredths.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/gdi/Canvas.h"
#include "platform/printer/Printer.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QPrinter>

// Found by argument-dependent lookup, as gtest prints a geometry that differs.
void PrintTo(const TPanelGeometry& g, std::ostream* os) {
    *os << "size " << g.Size.X << "x" << g.Size.Y << " inside " << g.Inside << " at " << g.Position.X << ","
        << g.Position.Y << " flipped " << g.FlippedPosition.X << "," << g.FlippedPosition.Y << " folds "
        << g.FoldGap.X << "," << g.FoldGap.Y << " margins " << g.Margins.Left << "," << g.Margins.Top << ","
        << g.Margins.Right << "," << g.Margins.Bottom << " turned " << g.Turned;
}

namespace {

using L = TCardLayout;


// Adds nothing to CardModelTest; the name only groups these cases.
class CardLayoutTest : public CardModelTest {};

// Each row pins the name, panel count and orientation of one layout, and LayoutPanels on landscape
// Letter must give one geometry per panel.
TEST(CardLayoutNamesTest, EveryLayoutHasItsNamePanelsAndOrientation) {
    struct Case {
        L Layout;
        const char* Name;
        int Panels;
        bool Portrait;
    };
    const Case cases[] = {
        {L::BifoldVertical, "Bifold (Vertical)", 4, false},
        {L::BifoldHorizontal, "Bifold (Horizontal)", 4, true},
        {L::TrifoldVertical, "Trifold (Vertical)", 6, false},
        {L::TrifoldHorizontal, "Trifold (Horizontal)", 6, true},
        {L::QuadfoldVertical, "Quadfold (Vertical)", 4, true},
        {L::QuadfoldHorizontal, "Quadfold (Horizontal)", 4, false},
        {L::CertificateLandscape, "Certificate (Landscape)", 1, false},
        {L::CertificatePortrait, "Certificate (Portrait)", 1, true},
        {L::Poster, "Poster", 1, true},
        {L::BusinessCardConnected, "Business Card (Connected)", 1, true},
        {L::BusinessCardSeparated10, "Business Card (Separated, 10)", 1, true},
        {L::BusinessCardSeparated8, "Business Card (Separated, 8)", 1, true},
        {L::Label, "Label", 1, true},
        {L::Banner, "Banner", 1, true},
        {L::Envelope, "Envelope", 1, false},
        {L::NcrQuarterFoldVertical, "NCR Quarter-Fold (Vertical)", 4, false},
        {L::NcrQuarterFoldHorizontal, "NCR Quarter-Fold (Horizontal)", 4, false},
    };
    // Stops the test when a layout is added to the enumeration without a row here: the table has
    // one row for each of the 17 layouts.
    ASSERT_EQ(std::size(cases), size_t(CardLayoutCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(IsKnownLayout(c.Layout));
        EXPECT_EQ(LayoutName(c.Layout), QString::fromLatin1(c.Name));
        EXPECT_EQ(PanelsPerLayout(c.Layout), c.Panels);
        EXPECT_EQ(IsPortraitLayout(c.Layout), c.Portrait);
        EXPECT_EQ(LayoutPanels(c.Layout, {1100, 850}, {}, {}).size(), size_t(c.Panels));
    }
}

TEST(CardLayoutNamesTest, UnknownLayoutsHaveNoPanelsNorName) {
    // The layouts run from 0 to CardLayoutCount - 1, so 17 is the first value past them; 40 and
    // 255 lie further out.
    for (int value : {17, 40, 255}) {
        const auto layout = static_cast<L>(value);
        EXPECT_FALSE(IsKnownLayout(layout));
        EXPECT_EQ(PanelsPerLayout(layout), 0);
        EXPECT_TRUE(LayoutName(layout).isEmpty());
        EXPECT_FALSE(IsPortraitLayout(layout));
        EXPECT_TRUE(LayoutPanels(layout, {1100, 850}, {}, {}).empty());
        // A page of an unknown layout is built but holds no panels.
        EXPECT_EQ(TCardPage(layout).Count(), 0);
    }
}

// The cases fit text + 2 × border + 10 against whole multiples of printable: 1506 + 20 + 10 = 1536
// is exactly two sheets of 768, and one more pixel needs a third. No printable width gives no
// sheets.
TEST(CardLayoutNamesTest, BannerSheetsRoundUpAtTheBoundary) {
    struct Case {
        int TextWidth, Border, Printable, Sheets;
    };
    // 768 pixels printable, border 10: the text fits one sheet up to 768 - 10 - 20.
    for (const Case& c :
         {Case{738, 10, 768, 1}, Case{739, 10, 768, 2}, Case{758, 0, 768, 1}, Case{759, 0, 768, 2},
          Case{1506, 10, 768, 2}, Case{1507, 10, 768, 3}, Case{100, 10, 0, 0}, Case{100, 10, -5, 0}}) {
        EXPECT_EQ(BannerSheetsAcross(c.TextWidth, c.Border, c.Printable), c.Sheets) << c.TextWidth;
    }
}

TEST_F(CardLayoutTest, PaperIsLetterOrA4InTheOrientationAsked) {
    // The fixture starts with MetricMeasure off, so the paper for measurements is Letter.
    EXPECT_EQ(MeasurementPaper(), TCardPaper::Letter);
    // The flag asks for portrait; false swaps width and height, as 850 by 1100 becomes 1100 by
    // 850.
    EXPECT_EQ(TCardPage::GetPaperSize(TCardPaper::Letter, true), (TPoint{850, 1100}));
    EXPECT_EQ(TCardPage::GetPaperSize(TCardPaper::Letter, false), (TPoint{1100, 850}));
    EXPECT_EQ(TCardPage::GetPaperSize(TCardPaper::A4, true), (TPoint{827, 1169}));
    EXPECT_EQ(TCardPage::GetPaperSize(TCardPaper::A4, false), (TPoint{1169, 827}));
    // The envelope layout's panel.
    EXPECT_EQ(TCardPage::GetPaperSize(TCardPaper::Envelope10, false), (TPoint{950, 413}));
    // Switching to metric measure makes A4 the paper for measurements.
    MetricMeasure = true;
    EXPECT_EQ(MeasurementPaper(), TCardPaper::A4);
}

// The printer is measured on the paper and orientation asked, and keeps its own:
// the margins of that paper.
TEST_F(CardLayoutTest, PrinterMarginsFollowFromPrintableSizeAndOffset) {
    struct Case {
        TCardPaper Paper;
        bool Portrait;
        TPoint Printable;
        TRect Margins;
    };
    // A4 is whole points wide to the printer, a little narrower than 8.27 inches.
    const Case cases[] = {{TCardPaper::Letter, true, {800, 1050}, {25, 25, 25, 25}},
                          {TCardPaper::Letter, false, {1050, 800}, {25, 25, 25, 25}},
                          {TCardPaper::A4, true, {776, 1119}, {25, 25, 26, 25}},
                          {TCardPaper::Envelope10, false, {900, 363}, {25, 25, 25, 25}}};
    // The printer is left in portrait on Letter, and every case must find it so after measuring
    // another paper or orientation.
    Printer().SetOrientation(poPortrait);
    for (const Case& c : cases) {
        SCOPED_TRACE(PaperName(c.Paper).toStdString() + (c.Portrait ? " portrait" : " landscape"));
        const TPrinterPage page = MeasurePrinterPage(Printer(), c.Paper, c.Portrait);
        EXPECT_EQ(page.Paper, TCardPage::GetPaperSize(c.Paper, c.Portrait));
        EXPECT_EQ(page.PrintableSize(), c.Printable);
        EXPECT_EQ(page.Offset(), (TPoint{25, 25}));
        // The right and bottom margins are what the offset and the printable size leave of the
        // paper: A4 portrait gives 827 − 25 − 776 = 26 on the right.
        EXPECT_EQ(page.Margins(), c.Margins);
        EXPECT_EQ(Printer().Orientation(), poPortrait);
        // The measured paper is not left on the printer; Letter stays.
        EXPECT_TRUE(Printer().PaperSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
    }
}

// Laying a card out, as reading one does, measures the printer and leaves it as
// it was: a landscape card does not turn a portrait printer, nor the reverse.
TEST_F(CardLayoutTest, LayingOutLeavesThePrintersOrientationAndPaper) {
    // Both orientations are tried, so a card of either orientation meets a printer of the other.
    for (const TPrinterOrientation kept : {poPortrait, poLandscape}) {
        Printer().SetOrientation(kept);
        for (const L layout : {L::BifoldVertical, L::BifoldHorizontal, L::Envelope, L::Banner}) {
            SCOPED_TRACE(LayoutName(layout).toStdString());
            TCard card(layout, 0);
            card.LayoutPages();
            EXPECT_EQ(Printer().Orientation(), kept);
            EXPECT_EQ(Printer().Handle().pageLayout().orientation(),
                      kept == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
            EXPECT_TRUE(Printer().PaperSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
        }
    }
}

// Reading a document lays it out on the printer's page for its paper and
// orientation, and leaves the printer as it was.
TEST_F(CardLayoutTest, ReadingALandscapeCardLeavesThePrintersOrientation) {
    const QString fileName = Dir.File(QStringLiteral("landscape.DTP"));
    // The card is saved and loaded again, so the loaded card is laid out by the reading code.
    SaveCardFile(fileName, TCard(L::CertificateLandscape, 0));
    Printer().SetOrientation(poPortrait);
    const std::unique_ptr<TCard> card = LoadCardFile(fileName);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->Portrait);
    // The single panel is the whole landscape Letter page, with the test printer's 25 margins.
    EXPECT_EQ(card->GetPage(0)->GetPanel(0)->Size(), (TPoint{1100, 850}));
    EXPECT_EQ(card->GetPage(0)->GetPanel(0)->Margins(), (TRect{25, 25, 25, 25}));
    EXPECT_EQ(Printer().Orientation(), poPortrait);
    EXPECT_EQ(Printer().Handle().pageLayout().orientation(), QPageLayout::Portrait);
}

// A printer that says its printable page is an inch larger than the paper each
// way, as a driver may.
class OversizedPrinter : public QPrinter {
public:
    // HighResolution makes the device report its metrics at the printer's resolution.
    OversizedPrinter() : QPrinter(QPrinter::HighResolution) {}

protected:
    int metric(PaintDeviceMetric metric) const override {
        // The base metric is taken first; only width and height are then enlarged, by one inch in
        // device pixels.
        const int value = QPrinter::metric(metric);
        if (metric == PdmWidth || metric == PdmHeight)
            return value + resolution();
        return value;
    }
};

// Where the printable page reaches past the paper there is no unprintable strip:
// no margin is less than 0, and no margin guide runs past the page.
TEST_F(CardLayoutTest, PrinterMarginsAreNeverLessThanNothing) {
    const QString queue = QStringLiteral("Oversized");
    // A print system that lists the one queue Oversized, makes an OversizedPrinter for it and
    // drops every job.
    SetPrinter(std::make_unique<TPrinter>(TPrintSystem{
        [queue] {
            return TPrinterQueues{{queue}, queue};
        },
        [](const QString&) -> std::unique_ptr<QPrinter> {
            auto device = std::make_unique<OversizedPrinter>();
            device->setOutputFormat(QPrinter::PdfFormat);
            // At 300 dpi, margins of 18 points are a quarter inch: 25 hundredths, the same offset
            // as the test printer.
            device->setResolution(300);
            device->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                              QMarginsF(18, 18, 18, 18), QPageLayout::Point));
            return device;
        },
        [](const TPrintJob&) {}}));
    // The printable size is an inch too large (900 instead of 800 wide), so the right margin would
    // be 850 − 25 − 900 = −75 and is clamped to 0, as the bottom is.
    EXPECT_EQ(MeasurePrinterPage(Printer(), TCardPaper::Letter, true).Margins(), (TRect{25, 25, 0, 0}));
    for (TCardLayout layout : {L::BifoldVertical, L::Poster, L::Envelope}) {
        TCard card(layout, 0);
        const TRect m = card.GetPage(0)->GetPanel(0)->Margins();
        for (int32_t strip : {m.Left, m.Top, m.Right, m.Bottom})
            EXPECT_GE(strip, 0) << LayoutName(layout).toStdString();
    }
}

// Folded cards, certificates and posters take Letter or A4; the other layouts
// print on their own paper: the envelope's, or the measurement system's.
TEST_F(CardLayoutTest, EachLayoutPrintsOnItsPaperOrTheOneChosen) {
    // With metric measure, a layout that keeps its own paper gets A4 (the envelope excepted).
    MetricMeasure = true;
    for (int value = 0; value < CardLayoutCount; ++value) {
        const auto layout = static_cast<L>(value);
        SCOPED_TRACE(LayoutName(layout).toStdString());
        TCard card(layout, 0);
        // Relies on the enumeration order: each layout up to Poster takes the chosen paper, each
        // layout after it does not.
        const bool takes = layout <= L::Poster;
        const TCardPaper own = layout == L::Envelope ? TCardPaper::Envelope10 : TCardPaper::A4;
        EXPECT_EQ(LayoutTakesChosenPaper(layout), takes);
        EXPECT_EQ(card.Paper(), own);
        // Envelope #10 cannot be chosen, not even for the envelope layout, whose own paper it is.
        EXPECT_FALSE(card.SetPaper(TCardPaper::Envelope10));
        // SetPaper reports whether the layout took the paper; when it does not, the paper is left
        // as it was.
        EXPECT_EQ(card.SetPaper(TCardPaper::Letter), takes);
        EXPECT_EQ(card.Paper(), takes ? TCardPaper::Letter : own);
    }
    TCard card(L::CertificatePortrait, 0);
    ASSERT_TRUE(card.SetPaper(TCardPaper::Letter));
    // Choosing Letter lays the certificate out again on portrait Letter.
    EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Size(), (TPoint{850, 1100}));
    EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Margins(), (TRect{25, 25, 25, 25}));
    // A layout that cannot take it never keeps a paper chosen while it could.
    card.SetLayout(L::BusinessCardConnected);
    EXPECT_EQ(card.Paper(), TCardPaper::A4);
}

TEST(CardPaperTest, OnlyLetterAndA4CanBeChosen) {
    // The paper is recognized by its size, so a custom 8.5 by 11 inch page counts as Letter.
    EXPECT_EQ(ChoosablePaperOf(QPageSize(QPageSize::Letter)), TCardPaper::Letter);
    EXPECT_EQ(ChoosablePaperOf(QPageSize(QPageSize::A4)), TCardPaper::A4);
    // The same size by another name.
    EXPECT_EQ(ChoosablePaperOf(QPageSize(QSizeF(8.5, 11), QPageSize::Inch)), TCardPaper::Letter);
    for (QPageSize::PageSizeId other :
         {QPageSize::LetterExtra, QPageSize::Legal, QPageSize::A5, QPageSize::Comm10E})
        EXPECT_FALSE(ChoosablePaperOf(QPageSize(other))) << QPageSize(other).name().toStdString();
    // A default QPageSize is invalid and gives no paper.
    EXPECT_FALSE(ChoosablePaperOf(QPageSize()));
    EXPECT_EQ(PaperPageSize(TCardPaper::Envelope10).id(), QPageSize::Comm10E);
    EXPECT_EQ(PaperName(TCardPaper::Envelope10), QStringLiteral("Envelope #10"));
}

// Panels of a new card of each layout, on Letter or A4 with the test printer.
TEST_F(CardLayoutTest, LayoutPageGivesEachPanelItsGeometry) {
    // The margins of a panel that fills its page on the test printer.
    const TRect m{25, 25, 25, 25};
    struct Case {
        L Layout;
        bool Metric;
        int Panel;
        TPanelGeometry Expected;
    };
    // The geometry fields are, in order, size, inside, position, flipped position, fold gap,
    // margins and turned. Folds split the paper in whole hundredths: A4 landscape 1169 becomes 584
    // + 585, and Letter's 1100 becomes 366 + 367 + 367 for a trifold. A margin is 0 on a side that
    // meets a fold.
    const Case cases[] = {
        {L::BifoldVertical, false, 0, {{550, 850}, false, {550, 0}, {}, {1, 0}, {0, 25, 25, 25}, false}},
        {L::BifoldVertical, false, 1, {{550, 850}, true, {0, 0}, {}, {}, {25, 25, 0, 25}, false}},
        {L::BifoldVertical, false, 2, {{550, 850}, true, {550, 0}, {}, {1, 0}, {0, 25, 25, 25}, false}},
        {L::BifoldVertical, false, 3, {{550, 850}, false, {0, 0}, {}, {}, {25, 25, 0, 25}, false}},
        {L::BifoldVertical, true, 0, {{584, 827}, false, {585, 0}, {}, {1, 0}, {0, 25, 25, 26}, false}},
        {L::BifoldVertical, true, 2, {{585, 827}, true, {584, 0}, {}, {1, 0}, {0, 25, 25, 26}, false}},
        {L::BifoldHorizontal, false, 0, {{850, 550}, false, {0, 0}, {0, 550}, {}, {25, 0, 25, 25}, true}},
        {L::BifoldHorizontal, false, 3, {{850, 550}, false, {0, 550}, {}, {0, 1}, {25, 0, 25, 25}, false}},
        {L::BifoldHorizontal, true, 0, {{827, 584}, false, {0, 0}, {0, 584}, {}, {25, 0, 26, 25}, true}},
        {L::BifoldHorizontal, true, 3, {{827, 585}, false, {0, 585}, {}, {0, 1}, {25, 0, 26, 25}, false}},
        {L::TrifoldVertical, false, 0, {{366, 850}, false, {734, 0}, {}, {2, 0}, {0, 25, 25, 25}, false}},
        {L::TrifoldVertical, false, 1, {{366, 850}, true, {0, 0}, {}, {}, {25, 25, 0, 25}, false}},
        {L::TrifoldVertical, false, 2, {{367, 850}, true, {366, 0}, {}, {1, 0}, {0, 25, 0, 25}, false}},
        {L::TrifoldVertical, false, 3, {{367, 850}, true, {733, 0}, {}, {2, 0}, {0, 25, 25, 25}, false}},
        {L::TrifoldVertical, false, 4, {{367, 850}, false, {0, 0}, {}, {}, {25, 25, 0, 25}, false}},
        {L::TrifoldVertical, false, 5, {{367, 850}, false, {367, 0}, {}, {1, 0}, {0, 25, 0, 25}, false}},
        {L::TrifoldHorizontal, false, 0, {{850, 366}, false, {0, 0}, {0, 733}, {}, {25, 0, 25, 25}, true}},
        {L::TrifoldHorizontal, false, 4, {{850, 367}, false, {0, 734}, {}, {0, 2}, {25, 25, 25, 0}, true}},
        {L::TrifoldHorizontal, false, 5, {{850, 367}, false, {0, 367}, {}, {0, 1}, {25, 0, 25, 0}, false}},
        {L::QuadfoldVertical, false, 0, {{425, 550}, false, {425, 550}, {}, {1, 1}, {0, 0, 25, 25}, false}},
        {L::QuadfoldVertical, false, 1, {{425, 550}, false, {0, 0}, {0, 550}, {}, {25, 0, 0, 25}, true}},
        {L::QuadfoldVertical,
         false,
         2,
         {{425, 550}, false, {425, 0}, {425, 550}, {1, 0}, {0, 0, 25, 25}, true}},
        {L::QuadfoldHorizontal, false, 3, {{550, 425}, false, {0, 425}, {}, {0, 1}, {25, 0, 0, 25}, false}},
        {L::QuadfoldHorizontal, true, 0, {{585, 414}, false, {584, 413}, {}, {1, 1}, {0, 0, 25, 26}, false}},
        {L::CertificateLandscape, false, 0, {{1100, 850}, false, {}, {}, {}, m, false}},
        {L::CertificatePortrait, true, 0, {{827, 1169}, false, {}, {}, {}, {25, 25, 26, 25}, false}},
        {L::Poster, false, 0, {{1700, 2200}, false, {}, {}, {}, {50, 50, 50, 50}, false}},
        {L::Poster, true, 0, {{1654, 2338}, false, {}, {}, {}, {51, 50, 51, 50}, false}},
        {L::BusinessCardConnected, false, 0, {{350, 200}, false, {}, {}, {}, m, false}},
        {L::BusinessCardSeparated8, true, 0, {{350, 200}, false, {}, {}, {}, {25, 25, 26, 25}, false}},
        {L::Envelope, false, 0, {{950, 413}, false, {}, {}, {}, m, false}},
        {L::Envelope, true, 0, {{950, 413}, false, {}, {}, {}, m, false}},
        {L::NcrQuarterFoldVertical,
         false,
         0,
         {{550, 425}, false, {550, 0}, {}, {1, 0}, {0, 25, 25, 25}, false}},
        {L::NcrQuarterFoldVertical, false, 3, {{550, 425}, false, {0, 0}, {}, {}, {25, 25, 0, 25}, false}},
        {L::NcrQuarterFoldHorizontal,
         false,
         0,
         {{550, 425}, false, {0, 0}, {550, 425}, {}, {25, 0, 25, 25}, true}},
        {L::NcrQuarterFoldHorizontal,
         false,
         2,
         {{550, 425}, true, {0, 425}, {}, {0, 1}, {25, 0, 25, 25}, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << LayoutName(c.Layout).toStdString()
                                        << (c.Metric ? " A4" : " Letter") << " panel " << c.Panel);
        // Must be set before the card is built, because the card takes its paper when it is
        // constructed.
        MetricMeasure = c.Metric;
        TCard card(c.Layout, 0);
        const TCardPage& page = *card.GetPage(0);
        ASSERT_EQ(page.Count(), PanelsPerLayout(c.Layout));
        // The page keeps the test printer's offset.
        EXPECT_EQ(page.PrinterOffset, (TPoint{25, 25}));
        // Compares every field; PrintTo shows both geometries when they differ.
        EXPECT_EQ(page.GetPanel(c.Panel)->Geometry(), c.Expected);
    }
}

// Folded panels cover each printed side of the paper exactly once.
TEST_F(CardLayoutTest, FoldedPanelsCoverThePaper) {
    // Bifold: 4 × 550 × 850 = 2 × 1100 × 850, both sides. A quadfold's four panels fill one side
    // once: 4 × 425 × 550 = 850 × 1100.
    for (bool metric : {false, true}) {
        MetricMeasure = metric;
        for (L layout : {L::BifoldVertical, L::BifoldHorizontal, L::TrifoldVertical, L::TrifoldHorizontal,
                         L::QuadfoldVertical, L::QuadfoldHorizontal}) {
            TCard card(layout, 0);
            const TPoint paper = TCardPage::GetPaperSize(card.Paper(), card.Portrait);
            const int sides = layout == L::QuadfoldVertical || layout == L::QuadfoldHorizontal ? 1 : 2;
            // 64 bits so that an area of a few million cannot overflow when it is summed or
            // doubled.
            int64_t area = 0;
            for (int i = 0; i < card.GetPage(0)->Count(); ++i) {
                const TPoint size = card.GetPage(0)->GetPanel(i)->Size();
                area += int64_t(size.X) * size.Y;
            }
            EXPECT_EQ(area, int64_t(sides) * paper.X * paper.Y) << LayoutName(layout).toStdString() << metric;
        }
    }
}

// A bifold is two 550 panels and one fold line, 1101 wide; a trifold is 1100 of panels and two
// lines, 1102. A poster has no folds and is its paper.
TEST_F(CardLayoutTest, SheetSizeCountsOutsidePanelsAndFoldLines) {
    struct Case {
        L Layout;
        TPoint Expected;
    };
    for (const Case& c : {Case{L::BifoldVertical, {1101, 850}}, Case{L::QuadfoldVertical, {852, 1102}},
                          Case{L::TrifoldVertical, {1102, 850}}, Case{L::Poster, {1700, 2200}},
                          Case{L::BifoldHorizontal, {850, 1101}}}) {
        TCard card(c.Layout, 0);
        EXPECT_EQ(card.GetPage(0)->GetSheetSize(), c.Expected) << LayoutName(c.Layout).toStdString();
    }
    TCard card(L::BifoldVertical, 0);
    QImage image(10, 10, QImage::Format_RGB32);
    TCanvas canvas(image, 300);
    // At 300 pixels an inch the 1101 by 850 sheet is 3303 by 2550.
    EXPECT_EQ(card.GetPage(0)->GetDeviceSheetSize(canvas), (TPoint{3303, 2550}));
}

TEST_F(CardLayoutTest, NewCardHasOnePageTheSheetOfItsLayoutAndIsModified) {
    TCard card(L::NcrQuarterFoldHorizontal, 3);
    // The category given to the constructor is kept, and a new card starts modified.
    EXPECT_EQ(card.Count(), 1);
    EXPECT_EQ(card.Category, 3);
    EXPECT_TRUE(card.Modified());
    EXPECT_FALSE(card.Portrait);
    EXPECT_EQ(card.SavedPixelsPerInch, 96);
    // The sheet fields are left, top, label width and height, spacing across and down, then counts
    // across and down: two 550 steps across, one down.
    EXPECT_EQ(card.Sheet, (TSheetGeometry{0, 0, 0, 0, 550, 0, 2, 1}));
    EXPECT_EQ(TCard(L::NcrQuarterFoldVertical, 0).Sheet, (TSheetGeometry{0, 0, 0, 0, 0, 550, 1, 2}));
    EXPECT_EQ(TCard(L::Poster, 0).Sheet, (TSheetGeometry{0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(TCard(L::Envelope, 0).Sheet, TSheetGeometry{});
    card.SetLayout(L::BifoldVertical);
    EXPECT_EQ(card.GetPage(0)->Layout, L::BifoldVertical);
}

TEST_F(CardLayoutTest, CardOfAnUnknownLayoutHasNoPanelsAndKeepsItsSheet) {
    // Layout 40 is unknown; the category 200 is kept as given.
    TCard card(static_cast<L>(40), 200);
    EXPECT_EQ(card.GetPage(0)->Count(), 0);
    card.Sheet = TSheetGeometry{1, 2, 3, 4, 5, 6, 7, 8};
    // None of these steps touches the sheet of an unknown layout.
    card.SetupSheet();
    card.SizeFirstPanelToSheet();
    card.LayoutPages();
    EXPECT_EQ(card.Sheet, (TSheetGeometry{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(card.Portrait);
}

TEST_F(CardLayoutTest, BusinessCardSheetsAndTheApplyStep) {
    struct Case {
        L Layout;
        bool Metric;
        TSheetGeometry Sheet;
    };
    const Case cases[] = {
        {L::BusinessCardConnected, false, {75, 50, 350, 200, 350, 200, 2, 5}},
        {L::BusinessCardConnected, true, {59, 85, 354, 200, 354, 200, 2, 5}},
        {L::BusinessCardSeparated10, false, {50, 50, 350, 200, 400, 200, 2, 5}},
        {L::BusinessCardSeparated10, true, {59, 85, 343, 200, 366, 200, 2, 5}},
        {L::BusinessCardSeparated8, false, {50, 75, 350, 200, 400, 250, 2, 4}},
        {L::BusinessCardSeparated8, true, {67, 124, 335, 213, 358, 236, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << LayoutName(c.Layout).toStdString() << c.Metric);
        MetricMeasure = c.Metric;
        // The card starts as a bifold holding one object, so SetLayout must carry the object into
        // the business-card panel.
        TCard card(L::BifoldVertical, 0);
        // Another card shown in the active window is left alone.
        TCard active(L::BifoldVertical, 0);
        // Main.Show puts a different card in the active window, so the test can check that card's
        // form gets no extent updates or repaints.
        FakeCardForm& form = Main.Show(&active);
        const TPanelGeometry activeGeometry = active.GetPage(0)->GetPanel(0)->Geometry();
        auto obj = std::make_unique<TTestCardObject>(true, false);
        TTestCardObject* placed = obj.get();
        card.GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
        card.SetLayout(c.Layout);
        TPanelGeometry kept = card.GetPage(0)->GetPanel(0)->Geometry();
        // SetupSheet only computes the sheet; the panel keeps the geometry it had after SetLayout.
        card.SetupSheet();
        EXPECT_TRUE(card.Portrait);
        EXPECT_EQ(card.Sheet, c.Sheet);
        EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Geometry(), kept);
        // Sizing the panel to the sheet's label realigns its object once.
        card.SizeFirstPanelToSheet();
        EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Size(), (TPoint{c.Sheet.LabelWidth, c.Sheet.LabelHeight}));
        // The apply step sizes the panel and keeps the rest of its geometry.
        kept.Size = TPoint{c.Sheet.LabelWidth, c.Sheet.LabelHeight};
        EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Geometry(), kept);
        EXPECT_EQ(placed->RealignCount, 1);
        EXPECT_EQ(active.GetPage(0)->GetPanel(0)->Geometry(), activeGeometry);
        EXPECT_EQ(form.ExtentUpdates, 0);
        EXPECT_EQ(form.Repaints, 0);
        // Clears the shown form so the next case starts without an active window.
        Main.Forms.clear();
        TCard laidOut(c.Layout, 0);
        // A card built with the business-card layout gets 350 by 200 whatever sheet was computed
        // above.
        EXPECT_EQ(laidOut.GetPage(0)->GetPanel(0)->Size(), (TPoint{350, 200}));
    }
}

// The columns of a label stock's row: inches in floating-point columns, counts in
// whole numbers.
QVariant StockColumn(const QMap<QString, QVariant>& row, const char* column) {
    // A missing column gives an invalid QVariant through QMap::value's default.
    return row.value(QString::fromLatin1(column));
}

TEST_F(CardLayoutTest, LabelSheetComesFromTheStocksRow) {
    // Inches become hundredths rounded to the nearest: 0.1875 gives 18.75, so 19, and 2.625 gives
    // 263. A count may be any whole-number type, as NumDown's qlonglong shows.
    const QMap<QString, QVariant> row{
        {"SpacingLeft", 0.1875}, {"SpacingTop", 0.5},    {"LabelWidth", 2.625}, {"LabelHeight", 1.0},
        {"SpacingWidth", 2.75},  {"SpacingHeight", 1.0}, {"NumAcross", 3},      {"NumDown", qlonglong(10)}};
    const TSheetGeometry sheet =
        LabelStockSheet([&row](const char* column) { return StockColumn(row, column); });
    EXPECT_EQ(sheet, (TSheetGeometry{19, 50, 263, 100, 275, 100, 3, 10}));
    TCard card(L::Label, 0);
    card.Sheet = sheet;
    // A label panel takes its size from the sheet's label width and height.
    card.LayoutPages();
    EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Size(), (TPoint{263, 100}));
    // A row without a column gives 0 there.
    EXPECT_EQ(LabelStockSheet([](const char*) { return QVariant(); }), TSheetGeometry{});
}

// The sheet of a label is chosen, not derived from the layout: it stays as it is.
TEST_F(CardLayoutTest, LabelSheetStaysWhenTheSheetIsSetUp) {
    TCard card(L::Label, 0);
    // A new label card starts with an all-zero sheet.
    EXPECT_EQ(card.Sheet, TSheetGeometry{});
    card.Sheet = TSheetGeometry{19, 50, 263, 100, 275, 100, 3, 10};
    // Setting up a label's sheet keeps the sheet chosen for it.
    card.SetupSheet();
    EXPECT_EQ(card.Sheet, (TSheetGeometry{19, 50, 263, 100, 275, 100, 3, 10}));
}

// A sheet without items across or down is kept as it is and laid out without a
// division by its counts.
TEST_F(CardLayoutTest, LabelSheetWithoutItemsIsLaidOut) {
    const QMap<QString, QVariant> row{
        {"LabelWidth", 2.0}, {"LabelHeight", 1.0}, {"NumAcross", 0}, {"NumDown", 0}};
    TCard card(L::Label, 0);
    card.Sheet = LabelStockSheet([&row](const char* column) { return StockColumn(row, column); });
    // Spacing and counts are 0, so only the label's own size remains.
    EXPECT_EQ(card.Sheet, (TSheetGeometry{0, 0, 200, 100, 0, 0, 0, 0}));
    card.LayoutPages();
    EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Size(), (TPoint{200, 100}));
    // With nothing across or down, the sheet is the size of one label.
    EXPECT_EQ(card.GetPage(0)->GetSheetSize(), (TPoint{200, 100}));
    // Lengths beyond the signed range read as unsigned.
    card.Sheet.LabelWidth = -1;
    card.LayoutPages();
    // −1 read as an unsigned 16-bit length is 65535.
    EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Size().X, 65535);
}

// The banner is as many sheets wide as its text in 500-point Arial needs, on the
// printer's page for its paper in portrait; measuring leaves a landscape
// printer landscape.
TEST_F(CardLayoutTest, BannerIsAsManySheetsWideAsItsText) {
    QImage image(100, 100, QImage::Format_RGB32);
    // The canvas on the image measures at 96 pixels an inch, the resolution the printable width
    // below assumes.
    TCanvas canvas(image);
    // A landscape printer, while the banner card is portrait.
    Printer().SetOrientation(poLandscape);
    // 8 inches printable at 96 pixels per inch.
    const int printable = 768;
    for (const QString& text : {QStringLiteral("Hi"), QStringLiteral("Happy Birthday")}) {
        SCOPED_TRACE(text.toStdString());
        TCard card(L::Banner, 0);
        ASSERT_TRUE(card.Portrait);
        const int width = BannerTextWidth(canvas, text);
        EXPECT_EQ(canvas.Font().Name(), "Arial");
        EXPECT_EQ(canvas.Font().Size(), 500);
        // The measured width includes one extra "l" after the text.
        EXPECT_EQ(width, canvas.TextWidth(text + QStringLiteral("l")));
        const std::optional<TSheetGeometry> sheet = BannerSheet(width, 10, card.PrinterPage(Printer()));
        ASSERT_TRUE(sheet);
        const int across = BannerSheetsAcross(width, 10, printable);
        EXPECT_GE(across, text.size() > 2 ? 2 : 1);
        EXPECT_EQ(sheet->Across, across);
        EXPECT_EQ(sheet->Down, 1);
        // The panel spans the left offset, 800 printable per sheet and the right margin: two
        // sheets give 25 + 1600 + 25 = 1650.
        EXPECT_EQ(sheet->LabelWidth, 25 + across * 800 + 25);
        card.Sheet = *sheet;
        card.LayoutPages();
        // The height is portrait Letter's 1100.
        EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Size(), (TPoint{card.Sheet.LabelWidth, 1100}));
        EXPECT_EQ(Printer().Orientation(), poLandscape);
    }
    // Without a printable width there is no sheet to count.
    TPrinterPage none;
    // A page with paper but no printable size, so BannerSheet has nothing to divide by and returns
    // no sheet.
    none.Paper = TPoint{850, 1100};
    EXPECT_FALSE(BannerSheet(100, 10, none));
}

} // namespace
