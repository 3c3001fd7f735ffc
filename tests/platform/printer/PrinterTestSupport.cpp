/*
 * Helpers shared by the printer tests: reading the page count and page sizes out of PDF bytes,
 * checking EPrinter messages, and a fake print system whose callbacks work on its public fields.
 * The fixture steps install a printer that writes into a temporary folder and put the earlier
 * printer back afterwards.
 */
#include "tests/platform/printer/PrinterTestSupport.h"

#include "platform/gdi/Canvas.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrinterSetupDialog.h"
#include "platform/rtl/Format.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

TPdfFacts ReadPdfFacts(const QByteArray& pdf) {
    TPdfFacts facts;
    // The lazy [^>]*? stops at the first '>', so /Count is read from the same Pages dictionary;
    // only the first match is used.
    static const QRegularExpression count(QStringLiteral(R"(/Type\s*/Pages\b[^>]*?/Count\s+(\d+))"));
    // Latin-1 maps each byte to one character, so binary streams cannot break the conversion.
    const QString text = QString::fromLatin1(pdf);
    // No match leaves PageCount at -1, which fails any page count check.
    if (const QRegularExpressionMatch match = count.match(text); match.hasMatch())
        facts.PageCount = match.captured(1).toInt();
    static const QRegularExpression mediaBox(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    // Each MediaBox, in order of appearance, gives upper corner minus lower corner, so [0 0 612
    // 792] is 612 by 792.
    for (const QRegularExpressionMatch& box : mediaBox.globalMatch(text)) {
        facts.PageSizes.append(QSizeF(box.captured(3).toDouble() - box.captured(1).toDouble(),
                                      box.captured(4).toDouble() - box.captured(2).toDouble()));
    }
    return facts;
}

TPdfFacts ReadPdfFacts(const QString& fileName) {
    QFile file(fileName);
    // An unreadable file gives the empty facts, so the tests' checks fail instead of anything
    // throwing.
    if (!file.open(QIODevice::ReadOnly))
        return TPdfFacts{};
    return ReadPdfFacts(file.readAll());
}

void ExpectPrinterError(const std::function<void()>& call, const char* message) {
    try {
        call();
        // Reached only if call returned; any exception other than EPrinter passes on to
        // GoogleTest.
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const EPrinter& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(message));
    }
}

TPrintSystem FakePrintSystem::System() {
    // The callbacks capture this, so they read Queues and GoneQueues as they are at each call, and
    // the fake must outlive any printer using it.
    return TPrintSystem{[this] { return Queues; },
                        [this](const QString& queue) -> std::unique_ptr<QPrinter> {
                            // Unlisted and gone queues have no device.
                            if (!Queues.Names.contains(queue) || GoneQueues.contains(queue))
                                return nullptr;
                            auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
                            device->setOutputFormat(QPrinter::PdfFormat);
                            device->setResolution(QueuePixelsPerInch);
                            // Legal, portrait and zero margins, which the queue tests expect as
                            // each queue's own page.
                            device->setPageLayout(
                                QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF()));
                            return device;
                        },
                        [this](const TPrintJob& job) {
                            if (!Refusal.isEmpty())
                                throw EPrinter(Format(SPrintJobRefused, {job.Queue, Refusal}));
                            QFile file(job.FileName);
                            // The bytes are read during Submit because the spool file is gone
                            // after the job; an unreadable file is recorded as empty bytes.
                            SubmittedFiles.push_back(file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                    : QByteArray());
                            Submitted.push_back(job);
                        }};
}

void PrinterTest::SetUp() {
    // Keeps whatever printer was installed so every test starts with none.
    FSaved = SetPrinter(nullptr);
}

void PrinterTest::TearDown() {
    // Hooks set by dialog tests are cleared before the saved printer goes back, which destroys the
    // test's printer.
    TPrintDialog::SetHook(nullptr);
    TPrinterSetupDialog::SetHook(nullptr);
    SetPrinter(std::move(FSaved));
}

TPrinter& PrinterTest::Install(std::unique_ptr<TPrinter> printer) {
    // The folder is set before installing so every PDF lands in FDir.
    printer->PdfOutput().SetFolder(FDir.Path());
    SetPrinter(std::move(printer));
    return Printer();
}

TPrinter& PrinterTest::InstallPrinter(FakePrintSystem& system) {
    return Install(std::make_unique<TPrinter>(system.System()));
}

TPrinter& PrinterTest::InstallPdfPrinter() {
    return InstallPrinter(FNoQueues);
}

void PrinterTest::PrintPages(TPrinter& printer, int pages) {
    printer.BeginDoc();
    for (int page = 1; page <= pages; ++page) {
        // BeginDoc already opened page 1.
        if (page > 1)
            printer.NewPage();
        TCanvas& canvas = printer.Canvas();
        // Sized from the page, so the rectangle fits any paper or orientation.
        canvas.Rectangle(100, 100, printer.PageWidth() / 2, printer.PageHeight() / 2);
        canvas.Font().SetName(QStringLiteral("Arial"));
        canvas.Font().SetSize(24);
        canvas.TextOut(200, 200, QStringLiteral("Page %1").arg(page));
    }
    printer.EndDoc();
}
