#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

// Made and destroyed only where the print system is set up, so QtPrintSupport stays
// out of every unit that prints.
class QPrinter;

// The print queues of the system, in the order the system lists them, and the
// name of the default one (empty when there is none).
struct TPrinterQueues {
    QStringList Names;
    QString DefaultName;
};

// A finished job on its way to a queue: the PDF file drawn for it and the
// queue's options for it.
struct TPrintJob {
    QString Queue;
    QString FileName;
    QString Title;
    int Copies = 1;
    bool Collate = false;
    bool Landscape = false;
    // The paper's name for the queue (its media option).
    QString Media;
};

// What a TPrinter asks of the print system: CUPS in the programs, fakes in tests.
struct TPrintSystem {
    // The queues there are now.
    std::function<TPrinterQueues()> Queues;
    // A QPrinter set up for a queue: its paper, printable area and resolution.
    // Null when the queue does not exist (any more).
    std::function<std::unique_ptr<QPrinter>(const QString& queue)> Device;
    // Hands a finished job to its queue; raises EPrinter when the queue refuses
    // it. The file is the caller's and is removed by it afterwards.
    std::function<void(const TPrintJob& job)> Submit;
};

// The CUPS queues through Qt's print support; jobs are submitted with the CUPS
// library, so that a refusal is known and reported.
TPrintSystem CupsPrintSystem();
