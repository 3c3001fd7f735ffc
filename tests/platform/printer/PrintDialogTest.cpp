/*
 * Tests the print and printer setup dialogs by installing hooks that stand in for the user. A hook
 * receives the dialog, may change it or the global Printer()'s QPrinter handle, and returns true
 * for OK or false for cancel. The assertions then check what Execute carried over to the TPrinter.
 * Printers come from the fixture's PDF printer or a FakePrintSystem with named queues, and PDFs
 * are written into the scratch folder FDir.
 */
#include "platform/printer/PrintDialog.h"

#include "platform/printer/PrinterSetupDialog.h"
#include "tests/platform/printer/PrinterTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

namespace {

using PrintDialogsTest = PrinterTest;

TEST_F(PrintDialogsTest, CancelLeavesThePrinterAsItWas) {
    TPrinter& printer = InstallPdfPrinter();
    int shown = 0;
    // The hook sees the options and page limits set before Execute. It sets 5 copies but cancels.
    TPrintDialog::SetHook([&](TPrintDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.MaxPage(), 4);
        EXPECT_TRUE(dialog.Options().Contains(poPageNums));
        dialog.SetCopies(5);
        return false;
    });
    TPrintDialog dialog;
    dialog.SetOptions({poPageNums});
    dialog.SetMinPage(1);
    dialog.SetMaxPage(4);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(shown, 1);
    // Because the dialog was cancelled, the copies set inside it never reach the printer.
    EXPECT_EQ(printer.Copies(), 1);
}

TEST_F(PrintDialogsTest, OkKeepsTheRangeAndGivesCopiesToThePrinter) {
    TPrinter& printer = InstallPdfPrinter();
    TPrintDialog::SetHook([](TPrintDialog& dialog) {
        // On OK, the range and page numbers stay with the dialog, while the copies and collation
        // are passed to the printer.
        dialog.SetPrintRange(prPageNums);
        dialog.SetFromPage(2);
        dialog.SetToPage(3);
        dialog.SetCopies(4);
        dialog.SetCollate(true);
        return true;
    });
    TPrintDialog dialog;
    dialog.SetMaxPage(4);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.PrintRange(), prPageNums);
    EXPECT_EQ(dialog.FromPage(), 2);
    EXPECT_EQ(dialog.ToPage(), 3);
    EXPECT_EQ(printer.Copies(), 4);
    EXPECT_TRUE(printer.Collate());
}

TEST_F(PrintDialogsTest, ThePrinterChosenInTheDialogIsThePrinters) {
    FakePrintSystem system;
    // Two queues, with Office as the default, so the printer starts at index 0.
    system.Queues =
        TPrinterQueues{{QStringLiteral("Office"), QStringLiteral("Lab")}, QStringLiteral("Office")};
    TPrinter& printer = InstallPrinter(system);
    TPrintDialog::SetHook([](TPrintDialog&) {
        Printer().SetPrinterIndex(1);
        Printer().Handle().setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    ASSERT_TRUE(TPrintDialog().Execute());
    EXPECT_EQ(printer.PrinterIndex(), 1);
    EXPECT_EQ(printer.Orientation(), poLandscape);
    // Landscape turns the page, so its width exceeds its height.
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
}

// The file the user chose (and agreed to replace) is written as it is named; the
// jobs after it are numbered.
TEST_F(PrintDialogsTest, AFileChosenForThePdfPrinterNamesTheFollowingJobs) {
    TPrinter& printer = InstallPdfPrinter();
    printer.SetTitle(QStringLiteral("Card"));
    const QString chosen = FDir.WriteFile(QStringLiteral("out/Chosen.pdf"), "an older file");
    TPrintDialog::SetHook([&](TPrintDialog&) {
        // Before any choice, the PDF printer offers a file named after the title in the scratch
        // folder.
        EXPECT_EQ(Printer().Handle().outputFileName(), FDir.File(QStringLiteral("Card.pdf")));
        Printer().Handle().setOutputFileName(chosen);
        return true;
    });
    ASSERT_TRUE(TPrintDialog().Execute());
    PrintPages(printer, 1);
    // The first job overwrites the chosen file itself. The next job cannot reuse that name and
    // gets " (2)".
    EXPECT_EQ(printer.LastFileName(), chosen);
    EXPECT_EQ(ReadPdfFacts(chosen).PageCount, 1);
    PrintPages(printer, 1);
    EXPECT_EQ(printer.LastFileName(), FDir.File(QStringLiteral("out/Chosen (2).pdf")));
}

// Choosing "Print to File" among the queues: the jobs are PDF files until a
// dialog chooses a queue again.
TEST_F(PrintDialogsTest, PrintToFileChosenBesideTheQueuesWritesTheJobsToTheFile) {
    FakePrintSystem system;
    system.Queues = TPrinterQueues{{QStringLiteral("Office")}, QStringLiteral("Office")};
    TPrinter& printer = InstallPrinter(system);
    printer.SetTitle(QStringLiteral("Card"));
    const QString chosen = FDir.File(QStringLiteral("Chosen.pdf"));
    QString offered;
    TPrintDialog::SetHook([&](TPrintDialog&) {
        offered = Printer().Handle().outputFileName();
        Printer().Handle().setOutputFileName(chosen);
        return true;
    });
    ASSERT_TRUE(TPrintDialog().Execute());
    // A queue offers no file name. Setting one switches the printer to print to file while keeping
    // queue index 0.
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(printer.PrintsToFile());
    EXPECT_EQ(printer.PrinterIndex(), 0);
    PrintPages(printer, 2);
    EXPECT_EQ(printer.LastFileName(), chosen);
    EXPECT_EQ(ReadPdfFacts(chosen).PageCount, 2);
    // While printing to file, nothing is submitted to the queue.
    EXPECT_TRUE(system.Submitted.empty());

    TPrintDialog::SetHook([&](TPrintDialog&) {
        offered = Printer().Handle().outputFileName();
        // The offered name is the next free numbered one. Clearing it returns the printer to the
        // queue.
        Printer().Handle().setOutputFileName(QString());
        return true;
    });
    ASSERT_TRUE(TPrintDialog().Execute());
    EXPECT_EQ(offered, FDir.File(QStringLiteral("Chosen (2).pdf")));
    EXPECT_FALSE(printer.PrintsToFile());
    PrintPages(printer, 1);
    EXPECT_EQ(system.Submitted.size(), 1u);
    // The job sent to the queue left no new file in the folder.
    EXPECT_EQ(FolderEntries(FDir.Path()), QStringList{QStringLiteral("Chosen.pdf")});
}

TEST_F(PrintDialogsTest, TheOfferedFileKeepsTheTitlesNames) {
    TPrinter& printer = InstallPdfPrinter();
    // Accepting without a change does not fix a file name, so a later title change still names the
    // file.
    TPrintDialog::SetHook([](TPrintDialog&) { return true; });
    ASSERT_TRUE(TPrintDialog().Execute());
    printer.SetTitle(QStringLiteral("Flyer"));
    PrintPages(printer, 1);
    EXPECT_EQ(printer.LastFileName(), FDir.File(QStringLiteral("Flyer.pdf")));
}

TEST_F(PrintDialogsTest, SetupDialogChangesTheOrientationOnOkOnly) {
    TPrinter& printer = InstallPdfPrinter();
    const struct {
        bool Answer;
        TPrinterOrientation Orientation;
    } cases[] = {{false, poPortrait}, {true, poLandscape}};
    for (const auto& c : cases) {
        // Reset before each case, so the cancel case starts from portrait as well.
        printer.SetOrientation(poPortrait);
        TPrinterSetupDialog::SetHook([&](TPrinterSetupDialog&) {
            if (c.Answer)
                Printer().Handle().setPageOrientation(QPageLayout::Landscape);
            return c.Answer;
        });
        EXPECT_EQ(TPrinterSetupDialog().Execute(), c.Answer);
        EXPECT_EQ(printer.Orientation(), c.Orientation);
    }
}

// The dialog shows the paper set; the one chosen there is the printer's on OK.
TEST_F(PrintDialogsTest, SetupDialogChangesThePaperOnOkOnly) {
    TPrinter& printer = InstallPdfPrinter();
    printer.SetPaperSize(QPageSize(QPageSize::A4));
    for (bool answer : {false, true}) {
        QPageSize shown;
        TPrinterSetupDialog::SetHook([&](TPrinterSetupDialog&) {
            shown = Printer().Handle().pageLayout().pageSize();
            // The paper on the handle is changed even when the hook cancels. The printer must drop
            // that change on cancel.
            Printer().Handle().setPageSize(QPageSize(QPageSize::LetterExtra));
            return answer;
        });
        EXPECT_EQ(TPrinterSetupDialog().Execute(), answer);
        EXPECT_TRUE(shown.isEquivalentTo(QPageSize(QPageSize::A4))) << answer;
        // Cancel leaves the paper set, which the next dialog shows again.
        const QPageSize::PageSizeId expected = answer ? QPageSize::LetterExtra : QPageSize::A4;
        // After preparing the handle from the printer, the paper reads LetterExtra only when the
        // dialog was accepted.
        printer.PrepareHandle();
        EXPECT_TRUE(printer.PaperSize().isEquivalentTo(QPageSize(expected))) << answer;
    }
}

// The dialog is named as the commands that show it ("P&rint Setup...").
TEST_F(PrintDialogsTest, TheSetupDialogIsTitledPrintSetup) {
    InstallPdfPrinter();
    QString title;
    // No hook is set here, so the real dialog opens. The zero-delay timer runs once its modal loop
    // is running, reads its title, and closes it, so Execute returns false.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->close();
    });
    EXPECT_FALSE(TPrinterSetupDialog().Execute());
    EXPECT_EQ(title, QStringLiteral("Print Setup"));
}

TEST_F(PrintDialogsTest, DialogsRefuseToOpenDuringAJob) {
    TPrinter& printer = InstallPdfPrinter();
    TPrintDialog::SetHook([](TPrintDialog&) { return true; });
    TPrinterSetupDialog::SetHook([](TPrinterSetupDialog&) { return true; });
    // While a document is open, both dialogs throw EPrinter instead of opening. EndDoc then closes
    // the job the test began.
    printer.BeginDoc();
    EXPECT_THROW(TPrintDialog().Execute(), EPrinter);
    EXPECT_THROW(TPrinterSetupDialog().Execute(), EPrinter);
    printer.EndDoc();
}

} // namespace
