/*
 * Checks TCardPrintRun across the card layouts: label sheets, poster tiles, banners, folded cards
 * with turned panels and the other-side question, cancellation, a printer handed in by the caller,
 * page ranges, merge documents and crop marks. Print sends a card through the fixture's recording
 * print system, whose jobs are PDF files. Probes record each draw's job, record, offsets, tag and
 * mirroring. RenderPdfPage rasterizes a job so that PaperColor and DarkNear can test pixels at
 * positions given in hundredths of an inch. Most tests also check that the table is back on its
 * record, its controls are enabled again and the busy count is zero.
 */
#include "editor/print/CardPrintRun.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/document/CardWin.h"
#include "foundation/winutil/BusyCursor.h"
#include "platform/db/Table.h"
#include "platform/gdi/MulDiv.h"
#include "platform/printer/Printer.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <ostream>

#include <QDir>

namespace brevanto {

namespace {

// The pictures of the pages are drawn at this resolution: enough to find a hairline.
constexpr int RenderDpi = 40;

// Device pixels of the recording printer from hundredths of an inch.
int32_t Device(int32_t hundredths) {
    // Scales hundredths of an inch to pixels at PixelsPerInch; for example, -25 gives minus a
    // quarter of PixelsPerInch.
    return MulDiv(hundredths, RecordingPrintSystem::PixelsPerInch, 100);
}

using CardPrintRunTest = CardPrintTest;

// A label sheet has 30 cells, 3 across and 10 down, so 45 records fill one sheet and half of a
// second.
TEST_F(CardPrintRunTest, LabelSheetsTakeOneRecordPerCellAndLeaveTheRestEmpty) {
    auto card = MakeLabelCard();
    TPrintProbe& probe = AddProbe(*card, 0, 0, TRect{10, 10, 100, 60}, clRed);
    ConnectMergeTable(*card, 45);
    card->Database()->SetRecNo(7);

    Print(*card);

    ASSERT_EQ(System->Jobs.size(), 2);
    ASSERT_EQ(Draws.size(), 45u);
    for (int i = 0; i < 45; ++i) {
        // Record i goes to cell i % 30 on sheet i / 30; for example, i = 44 gives cell 14, row 4,
        // column 2 on the second sheet, the red point checked below.
        const int cell = i % 30;
        const int row = cell / 3;
        const int col = cell % 3;
        EXPECT_EQ(Draws[i].Job, i / 30) << i;
        EXPECT_EQ(Draws[i].Record, QStringLiteral("R%1").arg(i + 1));
        // The page's origin is the printing offset (25, 25) to the left of and above
        // the printable page.
        EXPECT_EQ(Draws[i].Dx, Device(-25) + Device(19 + col * 275)) << i;
        EXPECT_EQ(Draws[i].Dy, Device(-25) + Device(50 + row * 100)) << i;
    }
    ASSERT_FALSE(Boxes.empty());
    // The first box is the merge question, asked before any record is printed.
    EXPECT_EQ(Boxes[0].Msg, MergeQuestion);
    // The second sheet: the 15th label filled, the 16th cell empty.
    const QImage sheet = RenderPdfPage(System->Jobs[1], RenderDpi);
    EXPECT_EQ(PaperColor(sheet, RenderDpi, TPoint{19 + 2 * 275 + 55, 50 + 4 * 100 + 35}), QColor(Qt::red));
    // Cell 15 (row 5, column 0) has no record and must stay paper white.
    EXPECT_EQ(PaperColor(sheet, RenderDpi, TPoint{19 + 55, 50 + 5 * 100 + 35}), QColor(Qt::white));
    // The table is back on its record, and the objects show it.
    EXPECT_EQ(card->Database()->RecNo(), 7);
    EXPECT_FALSE(card->Database()->ControlsDisabled());
    EXPECT_EQ(probe.Record, QStringLiteral("R7"));
    EXPECT_EQ(BusyCount(), 0);
}

// The 1700 x 2200 poster is cut into four sheets of an 800 x 1050 printable page each.
TEST_F(CardPrintRunTest, PosterTilesRunTopLeftTopRightBottomLeftBottomRight) {
    auto card = MakeCard(TCardLayout::Poster);
    // A square in the middle of each quarter of the 1700 x 2200 poster.
    const TPoint centres[] = {{425, 550}, {1275, 550}, {425, 1650}, {1275, 1650}};
    const TColor colors[] = {clRed, clLime, clBlue, clBlack};
    for (int i = 0; i < 4; ++i) {
        const TPoint c = centres[i];
        AddProbe(*card, 0, 0, TRect{c.X - 100, c.Y - 100, c.X + 100, c.Y + 100}, colors[i]);
    }

    Print(*card);

    ASSERT_EQ(System->Jobs.size(), 4);
    for (int tile = 0; tile < 4; ++tile) {
        // Each sheet shows the poster moved by whole printable pages.
        const TPoint shift{800 * (tile % 2), 1050 * (tile / 2)};
        // For example, the bottom-right centre (1275, 1650) shifted by (800, 1050) lands at (475,
        // 600) on the fourth sheet.
        const TPoint at{centres[tile].X - shift.X, centres[tile].Y - shift.Y};
        const QImage sheet = RenderPdfPage(System->Jobs[tile], RenderDpi);
        EXPECT_EQ(PaperColor(sheet, RenderDpi, at), ColorToQColor(colors[tile])) << tile;
    }
}

// Three sheets across and two records give 6 jobs; record i / 3 + 1 goes on sheet i % 3 of its
// group.
TEST_F(CardPrintRunTest, BannerSheetsShowItsPartsSideBySideForEachRecord) {
    auto card = MakeCard(TCardLayout::Banner);
    card->Sheet.Across = 3;
    AddProbe(*card, 0, 0, TRect{50, 50, 2000, 500}, clRed);
    ConnectMergeTable(*card, 2);

    Print(*card);

    ASSERT_EQ(System->Jobs.size(), 6);
    ASSERT_EQ(Draws.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Draws[i].Record, QStringLiteral("R%1").arg(i / 3 + 1));
        // Each sheet moves the banner left by a printable page width.
        EXPECT_EQ(Draws[i].Dx, Device(-25 - 800 * (i % 3))) << i;
        EXPECT_EQ(Draws[i].Dy, Device(-25)) << i;
    }
}

TEST_F(CardPrintRunTest, BifoldPrintsTheOutsideThenAsksAndPrintsTheInside) {
    auto card = MakeCard(TCardLayout::BifoldHorizontal);
    ASSERT_TRUE(card->GetPage(0)->GetPanel(0)->Turned());
    const TRect r{100, 100, 300, 200};
    // Each probe is tagged with its panel number, so the tag says which panel a draw belongs to.
    AddProbe(*card, 0, 0, r, clRed, 0);
    AddProbe(*card, 0, 1, r, clBlue, 1);
    AddProbe(*card, 0, 2, r, clBlack, 2);
    AddProbe(*card, 0, 3, r, clLime, 3);

    Print(*card);

    ASSERT_EQ(System->Jobs.size(), 2);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Msg, OtherSideQuestion);
    // The other-side question comes after the outside job was sent and before the inside job was
    // begun.
    EXPECT_EQ(JobsAtBox[0], 1);
    ASSERT_EQ(Draws.size(), 4u);
    // Panels 0 and 3 print in the outside job (0), and panels 1 and 2 in the inside job (1); only
    // the turned front cover, panel 0, draws mirrored.
    const int jobs[] = {0, 1, 1, 0};
    for (const TProbeDraw& draw : Draws) {
        EXPECT_EQ(draw.Job, jobs[draw.Tag]) << draw.Tag;
        EXPECT_EQ(draw.Mirrored, draw.Tag == 0) << draw.Tag;
    }
    // The front cover is turned: its top-left corner lies at the middle of the
    // paper's right edge, so the rectangle comes out upside down at the top.
    const QImage outside = RenderPdfPage(System->Jobs[0], RenderDpi);
    // A turned panel puts its point (x, y) at (850 - x, 550 - y), so the rectangle 100..300 x
    // 100..200 lands on 550..750 x 350..450, whose centre is (650, 400).
    EXPECT_EQ(PaperColor(outside, RenderDpi, TPoint{650, 400}), QColor(Qt::red));
    EXPECT_EQ(PaperColor(outside, RenderDpi, TPoint{200, 150}), QColor(Qt::white));
    EXPECT_EQ(PaperColor(outside, RenderDpi, TPoint{200, 700}), QColor(Qt::green));
    const QImage inside = RenderPdfPage(System->Jobs[1], RenderDpi);
    EXPECT_EQ(PaperColor(inside, RenderDpi, TPoint{200, 150}), QColor(Qt::blue));
    EXPECT_EQ(PaperColor(inside, RenderDpi, TPoint{200, 700}), QColor(Qt::black));
    EXPECT_EQ(PaperColor(inside, RenderDpi, TPoint{650, 400}), QColor(Qt::white));
}

TEST_F(CardPrintRunTest, CancellingTheOtherSideStopsTheRunAndRestoresTheRecord) {
    auto card = MakeCard(TCardLayout::BifoldVertical, 2);
    AddProbe(*card, 0, 0, TRect{50, 50, 100, 100}, clRed);
    ConnectMergeTable(*card, 3);
    card->Database()->SetRecNo(2);
    // Merge printing is accepted and every other question is cancelled, so the run stops at the
    // other-side question.
    Answer = [](const TMessageDialogRequest& request) {
        return int(request.Msg == MergeQuestion ? mrYes : mrCancel);
    };

    // The cancel surfaces as EAbort after exactly one job.
    EXPECT_THROW(Print(*card), EAbort);

    EXPECT_EQ(System->Jobs.size(), 1);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Msg, OtherSideQuestion);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(card->Database()->RecNo(), 2);
    EXPECT_FALSE(card->Database()->ControlsDisabled());
    EXPECT_EQ(BusyCount(), 0);
}

TEST_F(CardPrintRunTest, CancelAtTheOtherSidePrintsNothingMoreAndRestoresTheRecord) {
    auto card = MakeCard(TCardLayout::BifoldVertical, 2);
    for (int page = 0; page < 2; ++page) {
        for (int panel = 0; panel < 4; ++panel)
            AddProbe(*card, page, panel, TRect{50, 50, 100, 100}, clRed, page);
    }
    ConnectMergeTable(*card, 3);
    card->Database()->SetRecNo(2);
    card->RefreshMergeFields();
    // The questions object counts the jobs sent at each question, and OtherSide = false declines
    // the turn of the paper.
    FakePrintQuestions questions([this] { return int(System->Jobs.size()); });
    questions.OtherSide = false;

    EXPECT_THROW(Print(*card, questions), EAbort);

    EXPECT_EQ(System->Jobs.size(), 1);
    EXPECT_EQ(questions.Asked, (QStringList{QStringLiteral("MergePrint"), QStringLiteral("OtherSideReady")}));
    EXPECT_EQ(questions.JobsAtQuestion, (std::vector<int>{0, 1}));
    // These questions go to the questions object, so no message box is shown.
    EXPECT_TRUE(Boxes.empty());
    // Only the outside panels of the first page, for the first record.
    ASSERT_EQ(Draws.size(), 2u);
    for (const TProbeDraw& draw : Draws) {
        EXPECT_EQ(draw.Job, 0);
        EXPECT_EQ(draw.Tag, 0);
        EXPECT_EQ(draw.Record, QStringLiteral("R1"));
    }
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(card->Database()->RecNo(), 2);
    EXPECT_FALSE(card->Database()->ControlsDisabled());
    EXPECT_EQ(BusyCount(), 0);
}

TEST_F(CardPrintRunTest, TheRunPrintsOnThePrinterItIsHandedTurnedToTheCard) {
    auto card = MakeCard(TCardLayout::CertificateLandscape);
    AddProbe(*card, 0, 0, TRect{50, 50, 100, 100}, clRed);
    Printer().SetOrientation(poPortrait);
    ASSERT_TRUE(QDir(Dir.Path()).mkdir(QStringLiteral("handed")));
    // A second recording system in its own folder lets the test tell its jobs apart from the
    // fixture's printer.
    RecordingPrintSystem handedSystem(QPageSize::Letter, Dir.File(QStringLiteral("handed")));
    TPrinter handed(handedSystem.System());
    FakePrintQuestions questions([this] { return int(System->Jobs.size()); });

    // The run prints on the printer it is given, not the program's one.
    TCardPrintRun(*card, QStringLiteral("Greeting"), handed, questions, Dialog).Execute();

    ASSERT_EQ(handedSystem.Jobs.size(), 1);
    EXPECT_TRUE(System->Jobs.isEmpty());
    // The run turns the handed printer to match the landscape certificate and gives it the title
    // it was passed.
    EXPECT_EQ(handed.Orientation(), poLandscape);
    EXPECT_EQ(handed.Title(), QStringLiteral("Greeting"));
    // The program's printer is left as it was.
    EXPECT_EQ(Printer().Orientation(), poPortrait);
    EXPECT_TRUE(Printer().Title().isEmpty());
    const QImage sheet = RenderPdfPage(handedSystem.Jobs[0], RenderDpi);
    // A page wider than it is tall confirms that the landscape orientation reached the job.
    EXPECT_GT(sheet.width(), sheet.height());
    EXPECT_EQ(PaperColor(sheet, RenderDpi, TPoint{75, 75}), QColor(Qt::red));
}

// Pages 2..3 of 4, printed for each of two records, give 4 jobs: the tags run 2, 3, 2, 3 and the
// records R1, R1, R2, R2.
TEST_F(CardPrintRunTest, PageRangePrintsItsPagesForEveryCopy) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 4);
    for (int page = 0; page < 4; ++page)
        AddProbe(*card, page, 0, TRect{50, 50, 100, 100}, clRed, page + 1);
    ConnectMergeTable(*card, 2);
    Dialog.SetPrintRange(prPageNums);
    Dialog.SetFromPage(2);
    Dialog.SetToPage(3);

    Print(*card);

    ASSERT_EQ(System->Jobs.size(), 4);
    ASSERT_EQ(Draws.size(), 4u);
    const int pages[] = {2, 3, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Draws[i].Job, i);
        EXPECT_EQ(Draws[i].Tag, pages[i]);
        EXPECT_EQ(Draws[i].Record, QStringLiteral("R%1").arg(i / 2 + 1));
    }
}

TEST_F(CardPrintRunTest, TheDocumentWindowPrintsItsCardInTheRangeOfThePrintDialog) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 3);
    for (int page = 0; page < 3; ++page)
        AddProbe(*card, page, 0, TRect{50, 50, 100, 100}, clRed, page + 1);
    FakeCardFormHost host;
    // The range comes from the host's print dialog, which PrintCard reads; only page 3 is printed.
    host.Print.SetPrintRange(prPageNums);
    host.Print.SetFromPage(3);
    host.Print.SetToPage(3);
    TCardForm form(host);
    form.SetCard(std::move(card));

    form.PrintCard();

    ASSERT_EQ(System->Jobs.size(), 1);
    ASSERT_EQ(Draws.size(), 1u);
    EXPECT_EQ(Draws[0].Tag, 3);
}

TEST_F(CardPrintRunTest, TwoPageDocumentMergedWithThreeRecordsGivesThreeDocuments) {
    auto card = MakeCard(TCardLayout::CertificateLandscape, 2);
    AddProbe(*card, 0, 0, TRect{50, 50, 100, 100}, clRed, 1);
    AddProbe(*card, 1, 0, TRect{50, 50, 100, 100}, clRed, 2);
    ConnectMergeTable(*card, 3);

    Print(*card);

    // Two pages for each of three records give 6 jobs, with tags alternating 1, 2 and records
    // changing every two jobs.
    ASSERT_EQ(System->Jobs.size(), 6);
    ASSERT_EQ(Draws.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Draws[i].Job, i);
        EXPECT_EQ(Draws[i].Tag, i % 2 + 1);
        EXPECT_EQ(Draws[i].Record, QStringLiteral("R%1").arg(i / 2 + 1));
    }
    // No record was set before this run, and it leaves the table on record 1.
    EXPECT_EQ(card->Database()->RecNo(), 1);
}

TEST_F(CardPrintRunTest, AnsweringNoToTheMergeQuestionPrintsOneDocument) {
    auto card = MakeCard(TCardLayout::CertificateLandscape, 2);
    AddProbe(*card, 0, 0, TRect{50, 50, 100, 100}, clRed);
    ConnectMergeTable(*card, 3);
    card->Database()->SetRecNo(3);
    card->RefreshMergeFields();
    // Declining the merge prints only the current record: both pages are sent as two jobs, and
    // only page 0 has a probe, so there is one draw, for R3.
    Answer = [](const TMessageDialogRequest&) { return int(mrNo); };

    Print(*card);

    EXPECT_EQ(System->Jobs.size(), 2);
    ASSERT_EQ(Draws.size(), 1u);
    EXPECT_EQ(Draws[0].Record, QStringLiteral("R3"));
    EXPECT_EQ(card->Database()->RecNo(), 3);
}

// Business-card sheets with crop marks, printed while the printer has A4 paper and
// the measurements are in inches: the sheet is the document's Letter paper, and
// the marks at its bottom and right edges follow it.
struct CropMarksCase {
    TCardLayout Layout;
    // X positions where a column mark must show at the top and bottom of the sheet.
    std::vector<int> ColumnEdges;
    // Where no column mark may be.
    std::vector<int> NoColumnEdges;
    // Y positions where a row mark must show at the left and the right.
    std::vector<int> RowLines;
    // The left row marks are probed 12 to the left of this margin.
    int LeftMargin;
};
void PrintTo(const CropMarksCase& c, std::ostream* os) {
    *os << "layout " << int(c.Layout);
}

class CardPrintCropMarksTest : public CardPrintTest, public ::testing::WithParamInterface<CropMarksCase> {};

TEST_P(CardPrintCropMarksTest, MarksEveryColumnEdgeAndRowLineOnTheDocumentsPaper) {
    const CropMarksCase& c = GetParam();
    // The printer has A4 paper, yet the sheet must come out as the document's Letter paper.
    InstallPrinter(QPageSize::A4);
    auto card = MakeCard(c.Layout);
    Answer = [](const TMessageDialogRequest&) { return int(mrYes); };

    Print(*card);

    ASSERT_EQ(System->Jobs.size(), 1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Msg, CropMarksQuestion);
    // The crop-mark question defaults to No; this test answers Yes.
    EXPECT_EQ(Boxes[0].DefaultButton, TMsgDlgBtn::mbNo);
    const QImage sheet = RenderPdfPage(System->Jobs[0], RenderDpi);
    // Letter in hundredths of an inch, not the printer's A4.
    const int paperWidth = 850;
    const int paperHeight = 1100;
    // At 40 dpi Letter is 340 x 440 pixels; the 1.5 pixel margin allows for rounding in the
    // rendering.
    EXPECT_NEAR(sheet.width(), paperWidth * RenderDpi / 100.0, 1.5);
    EXPECT_NEAR(sheet.height(), paperHeight * RenderDpi / 100.0, 1.5);
    for (int x : c.ColumnEdges) {
        EXPECT_TRUE(DarkNear(sheet, RenderDpi, TPoint{x, 40})) << "top " << x;
        // Bottom marks must show 35 above the paper's bottom edge and must be absent 65 above it.
        EXPECT_TRUE(DarkNear(sheet, RenderDpi, TPoint{x, paperHeight - 35})) << "bottom " << x;
        // The marks at the bottom are 50 long.
        EXPECT_FALSE(DarkNear(sheet, RenderDpi, TPoint{x, paperHeight - 65})) << "above the bottom " << x;
    }
    for (int x : c.NoColumnEdges)
        EXPECT_FALSE(DarkNear(sheet, RenderDpi, TPoint{x, 40})) << "top " << x;
    for (int y : c.RowLines) {
        EXPECT_TRUE(DarkNear(sheet, RenderDpi, TPoint{c.LeftMargin - 12, y})) << "left " << y;
        EXPECT_TRUE(DarkNear(sheet, RenderDpi, TPoint{paperWidth - 50, y})) << "right " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BusinessCards, CardPrintCropMarksTest,
    ::testing::Values(
        // Cards that touch: the left edge of each column only; rows every 200, the
        // line under the last row at 1050.
        CropMarksCase{TCardLayout::BusinessCardConnected, {75, 425}, {775}, {50, 250, 650, 1050}, 75},
        CropMarksCase{TCardLayout::BusinessCardSeparated10, {50, 400, 450, 800}, {}, {50, 450, 1050}, 50},
        // Rows 250 apart, each with its top and bottom edge (the last bottom edge,
        // 1275, lies beyond the paper).
        CropMarksCase{TCardLayout::BusinessCardSeparated8,
                      {50, 400, 450, 800},
                      {},
                      {75, 275, 325, 525, 575, 775, 825, 1025, 1075},
                      50}));

// The default answer leaves crop marks off; (75, 40) is where a top column mark would be and (63,
// 50) where a left row mark would be (75 - 12).
TEST_F(CardPrintRunTest, BusinessCardsWithoutCropMarksHaveNone) {
    auto card = MakeCard(TCardLayout::BusinessCardConnected);

    Print(*card);

    ASSERT_EQ(System->Jobs.size(), 1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Msg, CropMarksQuestion);
    const QImage sheet = RenderPdfPage(System->Jobs[0], RenderDpi);
    EXPECT_FALSE(DarkNear(sheet, RenderDpi, TPoint{75, 40}));
    EXPECT_FALSE(DarkNear(sheet, RenderDpi, TPoint{63, 50}));
}

} // namespace

} // namespace brevanto
