#include "editor/document/CardWin.h"
#include "platform/db/Table.h"
#include "platform/printer/Printer.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/support/DiskFull.h"
#include "tests/support/QtPrinters.h"

#include <cstdlib>
#include <ostream>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace brevanto {

namespace {

constexpr int PdfRenderDpi = 40;

class CardPrintPdfTest : public CardPdfPrintTest {};

// The sheets come in the order the print jobs of a printer would: each tile of
// every page before the next tile.
TEST_F(CardPrintPdfTest, APosterOfThreePagesIsOneFileOfTwelvePagesInSheetOrder) {
    auto card = MakeCard(TCardLayout::Poster, 3);
    const TColor colors[] = {clRed, clLime, clBlue};
    for (int page = 0; page < 3; ++page)
        AddProbe(*card, page, 0, TRect{325, 450, 525, 650}, colors[page]);
    // The bottom-right quarter of the first page.
    AddProbe(*card, 0, 0, TRect{1175, 1550, 1375, 1750}, clBlack);

    Print(*card, Questions);

    EXPECT_EQ(FolderEntries(Folder), QStringList{QStringLiteral("Greeting.pdf")});
    EXPECT_EQ(Printer().LastFileName(), GreetingPdf());
    ASSERT_EQ(PdfPageCount(GreetingPdf()), 12);
    for (int page = 0; page < 3; ++page) {
        const QImage topLeft = RenderPdfPage(GreetingPdf(), PdfRenderDpi, page + 1);
        EXPECT_EQ(PaperColor(topLeft, PdfRenderDpi, TPoint{425, 550}), ColorToQColor(colors[page])) << page;
    }
    // The last tile of the first page shows the poster moved by a printable page
    // each way.
    const QImage bottomRight = RenderPdfPage(GreetingPdf(), PdfRenderDpi, 3 * 3 + 1);
    EXPECT_EQ(PaperColor(bottomRight, PdfRenderDpi, TPoint{1275 - 800, 1650 - 1050}), QColor(Qt::black));
    const QImage secondTile = RenderPdfPage(GreetingPdf(), PdfRenderDpi, 3 + 1);
    EXPECT_EQ(PaperColor(secondTile, PdfRenderDpi, TPoint{425, 550}), QColor(Qt::white));
    EXPECT_TRUE(Questions.Asked.isEmpty());
}

TEST_F(CardPrintPdfTest, AFoldedCardIsOneFileOfItsSidesInOrderWithoutTurningThePaper) {
    auto card = MakeCard(TCardLayout::BifoldHorizontal, 2);
    const TRect r{100, 100, 300, 200};
    // The back cover (outside, bottom half) and the inside top panel of each page.
    AddProbe(*card, 0, 3, r, clLime);
    AddProbe(*card, 0, 1, r, clBlue);
    AddProbe(*card, 1, 3, r, clRed);
    AddProbe(*card, 1, 1, r, clBlack);

    Print(*card);

    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(FolderEntries(Folder), QStringList{QStringLiteral("Greeting.pdf")});
    ASSERT_EQ(PdfPageCount(GreetingPdf()), 4);
    const struct {
        TPoint At;
        QColor Color;
    } sides[] = {
        {{200, 700}, Qt::green}, {{200, 150}, Qt::blue}, {{200, 700}, Qt::red}, {{200, 150}, Qt::black}};
    for (int side = 0; side < 4; ++side) {
        const QImage page = RenderPdfPage(GreetingPdf(), PdfRenderDpi, side + 1);
        EXPECT_EQ(PaperColor(page, PdfRenderDpi, sides[side].At), sides[side].Color) << side;
    }
}

TEST_F(CardPrintPdfTest, LabelSheetsOfMergeRecordsAreOneFileOfTheSheets) {
    auto card = MakeLabelCard();
    TPrintProbe& probe = AddProbe(*card, 0, 0, TRect{10, 10, 100, 60}, clRed);
    ConnectMergeTable(*card, 45);
    card->Database()->SetRecNo(7);

    Print(*card, Questions);

    EXPECT_EQ(Questions.Asked, QStringList{QStringLiteral("MergePrint")});
    EXPECT_EQ(FolderEntries(Folder), QStringList{QStringLiteral("Greeting.pdf")});
    ASSERT_EQ(PdfPageCount(GreetingPdf()), 2);
    ASSERT_EQ(Draws.size(), 45u);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(Draws[i].Record, QStringLiteral("R%1").arg(i + 1));
    // The second sheet: the 15th label filled, the 16th cell empty.
    const QImage sheet = RenderPdfPage(GreetingPdf(), PdfRenderDpi, 2);
    EXPECT_EQ(PaperColor(sheet, PdfRenderDpi, TPoint{19 + 2 * 275 + 55, 50 + 4 * 100 + 35}), QColor(Qt::red));
    EXPECT_EQ(PaperColor(sheet, PdfRenderDpi, TPoint{19 + 55, 50 + 5 * 100 + 35}), QColor(Qt::white));
    EXPECT_EQ(card->Database()->RecNo(), 7);
    EXPECT_FALSE(card->Database()->ControlsDisabled());
    EXPECT_EQ(probe.Record, QStringLiteral("R7"));
}

// An object larger than its label prints on its own label only: nothing of one
// record reaches the next one's label, the gaps between labels or the empty ones.
TEST_F(CardPrintPdfTest, EachMergedLabelIsClippedToItsOwnLabel) {
    auto card = MakeLabelCard();
    TPrintProbe& probe = AddProbe(*card, 0, 0, OversizedLabelBounds, clBlack);
    probe.BeforeDraw = [](TPrintProbe& p) { p.Color = OversizedLabelColor(p.Record); };
    ConnectMergeTable(*card, 4);

    Print(*card, Questions);

    constexpr int dpi = 100;
    const QImage sheet = RenderPdfPage(GreetingPdf(), dpi);
    ASSERT_FALSE(sheet.isNull());
    for (const TSheetPoint& p : ClippedLabelPoints(8))
        EXPECT_EQ(PaperColor(sheet, dpi, p.At), ColorToQColor(p.Color)) << p.At.X << ", " << p.At.Y;
}

// The two forms of a horizontal NCR quarter-fold sheet each get their record's
// front cover, turned, over their own half of the paper, above their own back
// cover.
TEST_F(CardPrintPdfTest, EachNcrFormGetsItsTurnedCoverOnItsOwnHalf) {
    auto card = MakeCard(TCardLayout::NcrQuarterFoldHorizontal);
    const auto byRecord = [](TPrintProbe& p) { p.Color = p.Record == QStringLiteral("R1") ? clRed : clBlue; };
    AddProbe(*card, 0, 0, TRect{100, 100, 300, 200}, clBlack).BeforeDraw = byRecord;
    AddProbe(*card, 0, 3, TRect{100, 100, 300, 200}, clBlack).BeforeDraw = byRecord;
    ConnectMergeTable(*card, 2);

    Print(*card, Questions);

    // The outside of the landscape sheet. A turned panel shows its objects turned
    // about the panel's centre: 100..300 across 550 becomes 250..450.
    constexpr int dpi = 50;
    const QImage outside = RenderPdfPage(GreetingPdf(), dpi, 1);
    ASSERT_FALSE(outside.isNull());
    EXPECT_EQ(PaperColor(outside, dpi, TPoint{350, 275}), QColor(Qt::red)) << "first form's cover";
    EXPECT_EQ(PaperColor(outside, dpi, TPoint{550 + 350, 275}), QColor(Qt::blue)) << "second form's cover";
    EXPECT_EQ(PaperColor(outside, dpi, TPoint{200, 425 + 150}), QColor(Qt::red)) << "first form's back";
    EXPECT_EQ(PaperColor(outside, dpi, TPoint{550 + 200, 425 + 150}), QColor(Qt::blue)) << "second form's back";
}

// Every print makes one file whatever its layout: the pages are the printed
// sides of all its sheets.
struct OneFileCase {
    TCardLayout Layout;
    int Pages;
    int Records;
    // Sheets side by side of a banner.
    int16_t Across;
    int PdfPages;
};
void PrintTo(const OneFileCase& c, std::ostream* os) {
    *os << "layout " << int(c.Layout) << ", " << c.Pages << " pages, " << c.Records << " records";
}

class CardPrintOneFileTest : public CardPrintPdfTest, public ::testing::WithParamInterface<OneFileCase> {};

TEST_P(CardPrintOneFileTest, EveryPrintedSideIsAPageOfOneFile) {
    const OneFileCase& c = GetParam();
    auto card = MakeCard(c.Layout, c.Pages);
    if (c.Across > 0)
        card->Sheet.Across = c.Across;
    for (int page = 0; page < c.Pages; ++page)
        AddProbe(*card, page, 0, TRect{50, 50, 100, 100}, clRed);
    if (c.Records > 0)
        ConnectMergeTable(*card, c.Records);

    Print(*card, Questions);

    EXPECT_FALSE(Questions.Asked.contains(QStringLiteral("OtherSideReady")));
    EXPECT_EQ(FolderEntries(Folder), QStringList{QStringLiteral("Greeting.pdf")});
    EXPECT_EQ(PdfPageCount(GreetingPdf()), c.PdfPages);
    EXPECT_FALSE(Printer().Printing());
}

INSTANTIATE_TEST_SUITE_P(Layouts, CardPrintOneFileTest,
                         ::testing::Values(OneFileCase{TCardLayout::Poster, 3, 0, 0, 12},
                                           OneFileCase{TCardLayout::Poster, 1, 2, 0, 8},
                                           OneFileCase{TCardLayout::BifoldVertical, 3, 0, 0, 6},
                                           OneFileCase{TCardLayout::TrifoldHorizontal, 1, 2, 0, 4},
                                           OneFileCase{TCardLayout::NcrQuarterFoldVertical, 1, 5, 0, 6},
                                           OneFileCase{TCardLayout::Banner, 1, 2, 3, 6},
                                           OneFileCase{TCardLayout::CertificateLandscape, 2, 3, 0, 6}));

// The print command readies the printer with the window before its dialog shows.
TEST_F(CardPrintPdfTest, TheFileOfferedIsNamedAfterTheDocumentOrTheCaptionOfAnUnnamedOne) {
    const QString cards = Dir.File(QStringLiteral("cards"));
    ASSERT_TRUE(QDir().mkpath(cards));
    const struct {
        QString Document;
        int Untitled;
        QString Title;
        QString Pdf;
    } cases[] = {{cards + QStringLiteral("/Spring.DTP"), -1, QStringLiteral("Spring"),
                  cards + QStringLiteral("/Spring.pdf")},
                 // A file named like an unnamed document is a named one.
                 {cards + QStringLiteral("/NONAME01.DTP"), -1, QStringLiteral("NONAME01"),
                  cards + QStringLiteral("/NONAME01.pdf")},
                 {QString(), 1, QStringLiteral("NONAME1"), Folder + QStringLiteral("/NONAME1.pdf")}};
    for (const auto& c : cases) {
        FakeCardFormHost host;
        TCardForm form(host);
        auto card = MakeCard(TCardLayout::BifoldVertical);
        card->FileName = c.Document;
        form.SetCard(std::move(card));
        if (c.Untitled >= 0)
            form.SetUntitled(c.Untitled);

        form.PreparePrint(Printer());

        EXPECT_EQ(Printer().Title(), c.Title);
        EXPECT_EQ(Printer().PdfOutput().NextFileName(Printer().Title()), c.Pdf);
    }
}

TEST_F(CardPrintPdfTest, NothingToPrintMakesNoFile) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    AddProbe(*card, 0, 0, TRect{50, 50, 100, 100}, clRed);
    ConnectMergeTable(*card, 0);

    Print(*card, Questions);

    EXPECT_TRUE(FolderEntries(Folder).isEmpty());
    EXPECT_FALSE(Printer().Printing());
}

// A picture with see-through pixels prints over what lies below it, never on
// black.
TEST_F(CardPrintPdfTest, ASeeThroughPicturePrintsOverWhatLiesBelowIt) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    AddProbe(*card, 0, 0, TRect{100, 100, 500, 500}, clLime);
    AddSeeThroughPicture(*card, 0, 0, TRect{100, 100, 500, 500}, qRgb(0, 0, 255));
    AddSeeThroughPicture(*card, 0, 0, TRect{100, 600, 500, 1000}, qRgb(255, 0, 0));

    Print(*card, Questions);

    constexpr int dpi = 150;
    const QImage page = RenderPdfPage(GreetingPdf(), dpi);
    // Colours within a step of rounding in the PDF's images.
    const auto near = [&](TPoint p, QColor expected) {
        const QColor c = PaperColor(page, dpi, p);
        return std::abs(c.red() - expected.red()) <= 2 && std::abs(c.green() - expected.green()) <= 2 &&
               std::abs(c.blue() - expected.blue()) <= 2;
    };
    EXPECT_TRUE(near(TPoint{200, 300}, Qt::blue));
    EXPECT_TRUE(near(TPoint{400, 300}, Qt::green)) << "the colour below shows";
    EXPECT_TRUE(near(TPoint{200, 800}, Qt::red));
    EXPECT_TRUE(near(TPoint{400, 800}, Qt::white)) << "the paper shows";
}

} // namespace

} // namespace brevanto
