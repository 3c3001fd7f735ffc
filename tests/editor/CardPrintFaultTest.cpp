/*
 * Checks how a card print run behaves on NCR sheets, when merge records run out, on sheets that
 * hold no items, and when a job fails or the printer refuses it. Each test builds a card with
 * MakeCard or MakeLabelCard, places probe objects that record every draw, usually connects a merge
 * table, then calls Print. It then checks the jobs the recording system kept, the message boxes,
 * the draws and the table's state afterwards. The parameterized cases give PrintTo overloads so
 * that gtest names each case by its fields.
 */
#include "carddoc/CardErrors.h"
#include "editor/print/CardPrintRun.h"
#include "foundation/winutil/BusyCursor.h"
#include "platform/db/Table.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterErrors.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/support/DiskFull.h"
#include "tests/support/QtPrinters.h"

#include <ostream>

namespace brevanto {

namespace {

using CardPrintFaultTest = CardPrintTest;

// Expects call to raise E with message.
template <typename E>
void ExpectRaises(const std::function<void()>& call, const QString& message) {
    // The call must throw E; if it returns, the test fails. An exception of another type is not
    // caught here and reaches gtest, which also fails the test.
    try {
        call();
        ADD_FAILURE() << "nothing raised";
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

// The probe on panel 0 is tagged 0 and the probe on panel 1 is tagged 1, so each draw's tag shows
// which side of the sheet it landed on.
TEST_F(CardPrintFaultTest, BothSidesOfAnNcrSheetShowTheSameRecords) {
    auto card = MakeCard(TCardLayout::NcrQuarterFoldVertical);
    AddProbe(*card, 0, 0, TRect{50, 50, 100, 100}, clRed, 0);
    AddProbe(*card, 0, 1, TRect{50, 50, 100, 100}, clBlue, 1);
    ConnectMergeTable(*card, 5);

    Print(*card);

    // Three sheets of two cards, each printed outside then inside.
    ASSERT_EQ(System->Jobs.size(), 6);
    // Only the number of message boxes over the whole run is pinned here, not their text.
    EXPECT_EQ(Boxes.size(), 4u);
    // Five records at two cards a sheet: the third sheet holds only R5, and its second card stays
    // empty.
    const QStringList records[] = {{"R1", "R2"}, {"R3", "R4"}, {"R5"}};
    std::vector<QStringList> printed(6);
    for (const TProbeDraw& draw : Draws) {
        ASSERT_LT(draw.Job, 6);
        // Panel 0 is drawn only on even jobs (outside) and panel 1 only on odd jobs (inside).
        EXPECT_EQ(draw.Tag, draw.Job % 2) << draw.Job;
        printed[draw.Job].append(draw.Record);
    }
    // job / 2 maps both sides of a sheet to the same records; for example, jobs 4 and 5 both
    // expect {R5}.
    for (int job = 0; job < 6; ++job)
        EXPECT_EQ(printed[job], records[job / 2]) << job;
    // Every sheet is placed as the first one is.
    EXPECT_EQ(Draws[4].Dx, Draws[0].Dx);
    EXPECT_EQ(Draws[4].Dy, Draws[0].Dy);
    EXPECT_EQ(card->Database()->RecNo(), 1);
}

// When the records run out, no job without them is sent: a two-page label
// document takes the second page's labels from where the first page's ended.
struct RecordsCase {
    // Pages in the label document, records in the table, and jobs the run must send.
    int Pages;
    int Records;
    int Jobs;
};
void PrintTo(const RecordsCase& c, std::ostream* os) {
    *os << c.Pages << " pages, " << c.Records << " records";
}

class CardPrintRecordsTest : public CardPrintTest, public ::testing::WithParamInterface<RecordsCase> {};

TEST_P(CardPrintRecordsTest, NoJobIsSentOnceTheRecordsRunOut) {
    const RecordsCase& c = GetParam();
    auto card = MakeLabelCard(c.Pages);
    for (int page = 0; page < c.Pages; ++page)
        AddProbe(*card, page, 0, TRect{10, 10, 100, 60}, clRed, page);
    ConnectMergeTable(*card, c.Records);

    Print(*card);

    EXPECT_EQ(System->Jobs.size(), c.Jobs);
    // Each record fills exactly one label, whatever the number of jobs.
    EXPECT_EQ(int(Draws.size()), c.Records);
}

// A sheet holds 30 labels: 2 pages and 45 records send 30 + 15 (2 jobs); 2 pages and 30 records
// use up the records on the first page, so the second page sends nothing; 1 page and 31 records
// repeat the page for the 31st; 0 records send none.
INSTANTIATE_TEST_SUITE_P(Labels, CardPrintRecordsTest,
                         ::testing::Values(RecordsCase{2, 45, 2}, RecordsCase{2, 30, 1},
                                           RecordsCase{1, 31, 2}, RecordsCase{1, 0, 0}));

// Across or Down is zero in each case, so the sheet has no cells.
struct EmptySheetCase {
    TCardLayout Layout;
    int16_t Across;
    int16_t Down;
};
void PrintTo(const EmptySheetCase& c, std::ostream* os) {
    *os << "layout " << int(c.Layout) << ", " << c.Across << " x " << c.Down;
}

class CardPrintEmptySheetTest : public CardPrintTest, public ::testing::WithParamInterface<EmptySheetCase> {};

TEST_P(CardPrintEmptySheetTest, SheetWithoutItemsIsAnErrorBeforeAnyQuestion) {
    const EmptySheetCase& c = GetParam();
    auto card = MakeCard(c.Layout);
    card->Sheet.Across = c.Across;
    card->Sheet.Down = c.Down;
    AddProbe(*card, 0, 0, TRect{10, 10, 100, 60}, clRed);
    ConnectMergeTable(*card, 3);

    // The message carries both counts, for example "(0 across, 10 down)" for the first case.
    ExpectRaises<ECardError>(
        [&] { Print(*card); },
        QStringLiteral("The sheet of this document holds no items to print (%1 across, %2 down).")
            .arg(c.Across)
            .arg(c.Down));

    // The error comes before any question: no box was shown, no job was sent, and the table's
    // controls were never disabled.
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(System->Jobs.empty());
    EXPECT_FALSE(card->Database()->ControlsDisabled());
}

INSTANTIATE_TEST_SUITE_P(Sheets, CardPrintEmptySheetTest,
                         ::testing::Values(EmptySheetCase{TCardLayout::Label, 0, 10},
                                           EmptySheetCase{TCardLayout::Label, 3, 0},
                                           EmptySheetCase{TCardLayout::BusinessCardConnected, 2, 0},
                                           EmptySheetCase{TCardLayout::NcrQuarterFoldHorizontal, 0, 1}));

// On a printer the documents before the failure went out and the job under way
// was withdrawn; a file is the whole print, so nothing is written.
struct FailureCase {
    // ToFile prints through an installed PDF printer into a folder; Kept is how many documents
    // must survive.
    bool ToFile;
    int Kept;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << (c.ToFile ? "to a file" : "on a printer");
}

class CardPrintFailureTest : public CardPrintTest, public ::testing::WithParamInterface<FailureCase> {};

// The probe throws while drawing R2. On a printer the R1 job stays and the R2 job is withdrawn (1
// kept); to a file the whole print is one output, so none is kept.
TEST_P(CardPrintFailureTest, JobFailingPartWayIsAbandonedAndTheErrorReachesTheCaller) {
    const FailureCase& c = GetParam();
    const QString folder = c.ToFile ? InstallPdfPrinter() : QString();
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    TPrintProbe& probe = AddProbe(*card, 0, 0, TRect{50, 50, 100, 100}, clRed);
    probe.BeforeDraw = [](TPrintProbe& p) {
        if (p.Record == QLatin1String("R2"))
            throw EPrinter(QStringLiteral("Out of paper"));
    };
    ConnectMergeTable(*card, 3);
    // Starting on record 3 lets the test see that the run puts the table back there after walking
    // through R1 and R2.
    card->Database()->SetRecNo(3);

    ExpectRaises<EPrinter>([&] { Print(*card); }, QStringLiteral("Out of paper"));

    // The file case counts entries in the folder; the printer case counts jobs the recording
    // system kept.
    EXPECT_EQ(c.ToFile ? FolderEntries(folder).size() : System->Jobs.size(), c.Kept);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(Printer().Aborted());
    EXPECT_EQ(card->Database()->RecNo(), 3);
    // The probe shows R3 again, so the objects were refreshed to the restored record after the
    // failure.
    EXPECT_EQ(probe.Record, QStringLiteral("R3"));
    EXPECT_FALSE(card->Database()->ControlsDisabled());
    EXPECT_EQ(BusyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Printers, CardPrintFailureTest,
                         ::testing::Values(FailureCase{false, 1}, FailureCase{true, 0}));

// Setting Refusal makes the recording system refuse the job with that text, which must come back
// as the EPrinter message.
TEST_F(CardPrintFaultTest, JobThePrinterRefusesEndsTheRunWithItsReason) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    AddProbe(*card, 0, 0, TRect{50, 50, 100, 100}, clRed);
    ConnectMergeTable(*card, 3);
    card->Database()->SetRecNo(2);
    System->Refusal = QStringLiteral("queue stopped");

    ExpectRaises<EPrinter>([&] { Print(*card); }, QStringLiteral("queue stopped"));

    // Exactly one probe draw is recorded before the refusal ends the run; no later record is
    // drawn.
    EXPECT_EQ(Draws.size(), 1u);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(card->Database()->RecNo(), 2);
    EXPECT_FALSE(card->Database()->ControlsDisabled());
    EXPECT_EQ(BusyCount(), 0);
}

} // namespace

} // namespace brevanto
