#pragma once

#include "platform/gdi/Canvas.h"
#include "platform/printer/Printer.h"
#include "tests/support/DiskFull.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What a PDF file holds, read from its text: the page count of its page tree and
// the size of each page in points.
struct TPdfFacts {
    int PageCount = -1;
    QList<QSizeF> PageSizes;
};
TPdfFacts ReadPdfFacts(const QByteArray& pdf);
TPdfFacts ReadPdfFacts(const QString& fileName);

// Expects call to raise EPrinter with message.
void ExpectPrinterError(const std::function<void()>& call, const char* message);

// A print system of made-up queues. A queue's device is a PDF printer with its
// own paper and resolution (Legal at 300 pixels per inch, no margins); submitted
// jobs are recorded with the bytes of their files.
class FakePrintSystem {
public:
    static constexpr int QueuePixelsPerInch = 300;

    TPrinterQueues Queues;
    // Queues that are listed but have gone.
    QStringList GoneQueues;
    // When not empty, every queue refuses jobs with this reason.
    QString Refusal;
    std::vector<TPrintJob> Submitted;
    std::vector<QByteArray> SubmittedFiles;

    TPrintSystem System();
};

// Every test gets a printer of its own, installed as Printer(), whose PDF files go
// to a temporary folder; the dialogs' hooks are cleared afterwards.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs a new printer on the fake system's queues.
    TPrinter& InstallPrinter(FakePrintSystem& system);
    // Installs a new printer on no queues: the PDF printer.
    TPrinter& InstallPdfPrinter();
    // Runs one job of pages pages, each with a rectangle and a line of text.
    static void PrintPages(TPrinter& printer, int pages);

    TempDir FDir;
    FakePrintSystem FNoQueues;

private:
    TPrinter& Install(std::unique_ptr<TPrinter> printer);

    std::unique_ptr<TPrinter> FSaved;
};
