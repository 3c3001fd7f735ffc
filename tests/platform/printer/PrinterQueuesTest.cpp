/*
 * Covers a TPrinter built over print queues: which queues it lists, which one it selects by
 * default and after Refresh, and what happens when a queue's device is gone. It also covers how
 * paper and orientation are measured and applied, and what a finished, refused or aborted job
 * hands to the print system. The queues come from FakePrintSystem, which records each job in
 * Submitted and SubmittedFiles. With no queues the printer falls back to the PDF printer alone. A
 * last test runs against the CUPS print system with a queue name it cannot know.
 */
#include "tests/platform/printer/PrinterTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>

namespace {

using PrinterQueuesTest = PrinterTest;

const QString Office = QStringLiteral("Office");
const QString Lab = QStringLiteral("Lab");
const QString Home = QStringLiteral("Home");

// FSystem must outlive the installed printer, whose print system calls back into it; TearDown
// swaps that printer out before the members are destroyed.
class PrinterQueuesWithJobsTest : public PrinterTest {
protected:
    void SetUp() override {
        // The base SetUp runs first so the printer in place before the test is saved.
        PrinterTest::SetUp();
        // Lab is the default, so a printer installed on this system starts at index 1.
        FSystem.Queues = TPrinterQueues{{Office, Lab, Home}, Lab};
    }
    FakePrintSystem FSystem;
};

TEST_F(PrinterQueuesTest, WithoutQueuesThePdfPrinterIsTheInstalledPrinter) {
    TPrinter& printer = InstallPdfPrinter();
    EXPECT_TRUE(printer.IsPdfPrinter());
    EXPECT_EQ(printer.Printers(), QStringList{TPrinter::PdfPrinterName});
    EXPECT_EQ(printer.PrinterIndex(), 0);
    // -1 asks for the default, which without queues is the PDF printer at 0.
    printer.SetPrinterIndex(-1);
    EXPECT_EQ(printer.PrinterIndex(), 0);
    EXPECT_NO_THROW(printer.Handle());
}

TEST_F(PrinterQueuesWithJobsTest, TheQueuesAreThePrintersWithTheDefaultSelected) {
    TPrinter& printer = InstallPrinter(FSystem);
    EXPECT_FALSE(printer.IsPdfPrinter());
    EXPECT_EQ(printer.Printers(), (QStringList{Office, Lab, Home}));
    EXPECT_EQ(printer.PrinterIndex(), 1);
    printer.SetPrinterIndex(2);
    EXPECT_EQ(printer.PrinterIndex(), 2);
    // -1 returns to the default queue, Lab.
    printer.SetPrinterIndex(-1);
    EXPECT_EQ(printer.PrinterIndex(), 1);
    // Out-of-range indices raise SInvalidPrinter and leave the selection as it was.
    for (int32_t index : {3, -2, 100}) {
        ExpectPrinterError([&] { printer.SetPrinterIndex(index); }, SInvalidPrinter);
        EXPECT_EQ(printer.PrinterIndex(), 1);
    }
}

TEST_F(PrinterQueuesWithJobsTest, AnUnknownDefaultSelectsTheFirstQueue) {
    FSystem.Queues.DefaultName = QStringLiteral("Elsewhere");
    EXPECT_EQ(InstallPrinter(FSystem).PrinterIndex(), 0);
}

TEST_F(PrinterQueuesWithJobsTest, RefreshKeepsTheSelectedQueueWhileItIsThere) {
    TPrinter& printer = InstallPrinter(FSystem);
    printer.SetPrinterIndex(2);
    // Refresh follows the selected queue by name: Home moves from index 2 to 0.
    FSystem.Queues = TPrinterQueues{{Home, Office}, Office};
    printer.Refresh();
    EXPECT_EQ(printer.Printers(), (QStringList{Home, Office}));
    EXPECT_EQ(printer.PrinterIndex(), 0);
    // Home is gone now, and the new index 1 is the default, Office.
    FSystem.Queues = TPrinterQueues{{Lab, Office}, Office};
    printer.Refresh();
    EXPECT_EQ(printer.PrinterIndex(), 1);
    // With no queues left, only the PDF printer remains.
    FSystem.Queues = TPrinterQueues{};
    printer.Refresh();
    EXPECT_EQ(printer.Printers(), QStringList{TPrinter::PdfPrinterName});
    EXPECT_EQ(printer.PrinterIndex(), 0);
}

TEST_F(PrinterQueuesWithJobsTest, AGoneQueueIsNotValid) {
    // Lab is still listed and still the default, but its device cannot be made, so every call
    // below that needs it raises; a job on Office still starts, and Abort ends it.
    FSystem.GoneQueues = QStringList{Lab};
    TPrinter& printer = InstallPrinter(FSystem);
    ExpectPrinterError([&] { printer.Handle(); }, SInvalidPrinter);
    ExpectPrinterError([&] { printer.PageWidth(); }, SInvalidPrinter);
    ExpectPrinterError([&] { printer.BeginDoc(); }, SInvalidPrinter);
    EXPECT_FALSE(printer.Printing());
    printer.SetPrinterIndex(0);
    EXPECT_NO_THROW(printer.BeginDoc());
    printer.Abort();
}

// A paper set for the jobs replaces each queue's own, on the queue selected then
// and on one selected later, and is named to the queue as the job's media.
TEST_F(PrinterQueuesWithJobsTest, APaperSetIsEveryQueuesPaper) {
    TPrinter& printer = InstallPrinter(FSystem);
    // Legal is the fake device's own paper.
    EXPECT_TRUE(printer.PaperSize().isEquivalentTo(QPageSize(QPageSize::Legal)));
    printer.SetPaperSize(QPageSize(QPageSize::Comm10E));
    EXPECT_TRUE(printer.PaperSize().isEquivalentTo(QPageSize(QPageSize::Comm10E)));
    printer.SetPrinterIndex(2);
    printer.SetOrientation(poLandscape);
    const int ppi = FakePrintSystem::QueuePixelsPerInch;
    // Comm10E is 4.125 by 9.5 inches; landscape on Home, chosen after the paper was set, gives 9.5
    // × 300 = 2850 by 4.125 × 300 ≈ 1238 pixels.
    EXPECT_NEAR(printer.PhysicalSize().X, 9.5 * ppi, 1);
    EXPECT_NEAR(printer.PhysicalSize().Y, 4.125 * ppi, 1);
    PrintPages(printer, 1);

    ASSERT_EQ(FSystem.Submitted.size(), 1u);
    // The queue is told the paper as Env10, and the PDF page is the envelope in points: 684 by
    // 297.
    EXPECT_EQ(FSystem.Submitted[0].Media, QStringLiteral("Env10"));
    const TPdfFacts facts = ReadPdfFacts(FSystem.SubmittedFiles[0]);
    ASSERT_EQ(facts.PageSizes.size(), 1);
    EXPECT_NEAR(facts.PageSizes[0].width(), 9.5 * 72, 1);
    EXPECT_NEAR(facts.PageSizes[0].height(), 4.125 * 72, 1);
    // BeginDoc succeeds inside the call, so the error comes from SetPaperSize, and Abort ends that
    // job.
    ExpectPrinterError(
        [&] {
            printer.BeginDoc();
            printer.SetPaperSize(QPageSize(QPageSize::A4));
        },
        SPrinting);
    printer.Abort();
}

// A page is measured on the paper and orientation asked, as the printer would
// give it once set to them; the printer keeps its settings and its device's page.
// During a job the job's page is measured.
TEST_F(PrinterQueuesWithJobsTest, APageIsMeasuredWithoutChangingThePrinter) {
    TPrinter& printer = InstallPrinter(FSystem);
    printer.SetOrientation(poPortrait);
    const QPageLayout before = printer.Handle().pageLayout();
    // The fake device has no margins, so the offset is zero and the page is A4 turned: about 3508
    // by 2480 pixels.
    const TPrinterPageMetrics a4 = printer.MeasurePage(QPageSize(QPageSize::A4), poLandscape);
    const int ppi = FakePrintSystem::QueuePixelsPerInch;
    EXPECT_EQ(a4.PixelsPerInch, (TPoint{ppi, ppi}));
    EXPECT_NEAR(a4.PageSize.X, 297 / 25.4 * ppi, 2);
    EXPECT_NEAR(a4.PageSize.Y, 210 / 25.4 * ppi, 2);
    EXPECT_EQ(a4.Offset, (TPoint{0, 0}));
    EXPECT_EQ(printer.Orientation(), poPortrait);
    EXPECT_TRUE(printer.PaperSize().isEquivalentTo(QPageSize(QPageSize::Legal)));
    // The paper and orientation asked for were not applied: the settings and the device's layout
    // are as before.
    EXPECT_TRUE(printer.Handle().pageLayout().isEquivalentTo(before));

    printer.SetPaperSize(QPageSize(QPageSize::A4));
    printer.SetOrientation(poLandscape);
    // Setting A4 landscape for real gives exactly the measured page and offset.
    EXPECT_EQ(a4.PageSize, (TPoint{printer.PageWidth(), printer.PageHeight()}));
    EXPECT_EQ(a4.Offset, printer.PrintingOffset());

    printer.BeginDoc();
    // During the job, the Letter portrait request is ignored and the job's A4 landscape page comes
    // back.
    const TPrinterPageMetrics during = printer.MeasurePage(QPageSize(QPageSize::Letter), poPortrait);
    EXPECT_EQ(during.PageSize, a4.PageSize);
    printer.Abort();
}

TEST_F(PrinterQueuesWithJobsTest, AFinishedJobGoesToTheQueueWithItsSettings) {
    TPrinter& printer = InstallPrinter(FSystem);
    printer.SetPrinterIndex(0);
    printer.SetTitle(QStringLiteral("Flyer"));
    printer.SetCopies(3);
    printer.SetCollate(true);
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.PixelsPerInchX(), FakePrintSystem::QueuePixelsPerInch);
    EXPECT_EQ(printer.PrintingOffset(), (TPoint{0, 0}));
    // Legal turned is 14 by 8.5 inches, so 14 × 300 = 4200 pixels wide.
    EXPECT_EQ(printer.PageWidth(), 14 * FakePrintSystem::QueuePixelsPerInch);
    PrintPages(printer, 2);

    ASSERT_EQ(FSystem.Submitted.size(), 1u);
    const TPrintJob& job = FSystem.Submitted[0];
    EXPECT_EQ(job.Queue, Office);
    EXPECT_EQ(job.Title, QStringLiteral("Flyer"));
    EXPECT_EQ(job.Copies, 3);
    EXPECT_TRUE(job.Collate);
    EXPECT_TRUE(job.Landscape);
    // With no paper set for jobs, the media is the device's own Legal.
    EXPECT_EQ(job.Media, QStringLiteral("Legal"));
    // The pages drawn once: the queue makes the copies.
    const TPdfFacts facts = ReadPdfFacts(FSystem.SubmittedFiles[0]);
    EXPECT_EQ(facts.PageCount, 2);
    ASSERT_EQ(facts.PageSizes.size(), 2);
    EXPECT_NEAR(facts.PageSizes[0].width(), 14 * 72, 1);
    EXPECT_NEAR(facts.PageSizes[0].height(), 8.5 * 72, 1);
    // The spool file is gone; nothing was written for the PDF printer.
    EXPECT_FALSE(QFileInfo::exists(job.FileName));
    EXPECT_TRUE(printer.LastFileName().isEmpty());
    EXPECT_TRUE(FolderEntries(FDir.Path()).isEmpty());
}

TEST_F(PrinterQueuesWithJobsTest, ARefusedJobRaisesWithTheReason) {
    FSystem.Refusal = QStringLiteral("The printer is stopped");
    TPrinter& printer = InstallPrinter(FSystem);
    printer.BeginDoc();
    printer.Canvas().Rectangle(0, 0, 100, 100);
    ExpectPrinterError([&] { printer.EndDoc(); },
                       "The printer Lab did not accept the print job: The printer is stopped");
    EXPECT_FALSE(printer.Printing());
}

TEST_F(PrinterQueuesWithJobsTest, AnAbortedJobIsNotSubmitted) {
    TPrinter& printer = InstallPrinter(FSystem);
    printer.BeginDoc();
    printer.Canvas().Rectangle(0, 0, 100, 100);
    printer.Abort();
    EXPECT_TRUE(FSystem.Submitted.empty());
    EXPECT_TRUE(printer.Aborted());
}

TEST_F(PrinterQueuesTest, SetPrinterGivesBackTheReplacedPrinter) {
    auto first = std::make_unique<TPrinter>(FNoQueues.System());
    TPrinter* firstAddress = first.get();
    // The fixture's SetUp left no printer installed, so the first SetPrinter replaces nothing.
    EXPECT_EQ(SetPrinter(std::move(first)), nullptr);
    EXPECT_EQ(&Printer(), firstAddress);
    std::unique_ptr<TPrinter> replaced = SetPrinter(std::make_unique<TPrinter>(FNoQueues.System()));
    // The first printer comes back to the caller and is destroyed when replaced goes out of scope.
    EXPECT_EQ(replaced.get(), firstAddress);
    EXPECT_NE(&Printer(), firstAddress);
}

} // namespace

namespace {

// Uses the real CUPS system without the fixture, with a queue name no system should have.
TEST(CupsPrintSystem, AQueueCupsDoesNotKnowHasNoDeviceAndRefusesJobs) {
    const TPrintSystem cups = CupsPrintSystem();
    const QString unknown = QStringLiteral("no-such-queue-for-tests");
    EXPECT_FALSE(cups.Queues().Names.contains(unknown));
    EXPECT_EQ(cups.Device(unknown), nullptr);
    TempDir dir;
    TPrintJob job;
    job.Queue = unknown;
    job.FileName = dir.WriteFile(QStringLiteral("job"), "%PDF-1.4\n%%EOF\n");
    job.Title = QStringLiteral("Test");
    try {
        cups.Submit(job);
        ADD_FAILURE() << "the job was taken";
    } catch (const EPrinter& error) {
        const QString refused = QStringLiteral("The printer %1 did not accept the print job: ").arg(unknown);
        EXPECT_TRUE(error.Message().startsWith(refused)) << error.Message().toStdString();
        // The message carries a reason after the prefix, so it is longer than the prefix.
        EXPECT_GT(error.Message().size(), refused.size());
    }
}

} // namespace
