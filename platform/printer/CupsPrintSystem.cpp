/*
 * Builds the CUPS print system: Qt's print support lists the queues and makes their devices, and
 * finished jobs go to the submission function, which is resolved from the plug-in only when a job
 * is submitted. A plug-in that cannot be loaded and a queue that refuses a job both surface as
 * EPrinter.
 */
#include "platform/printer/CupsSubmission.h"
#include "platform/printer/PrinterErrors.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/PluginLibrary.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The plug-in's submission; a plug-in that cannot be loaded is the printer's error.
TCupsSubmission CupsSubmission() {
    try {
        return reinterpret_cast<TCupsSubmission>(
            ResolvePluginFunction(SCupsSubmissionPlugin, SCupsSubmission, QStringLiteral("CUPS print system")));
    } catch (const Exception& e) {
        throw EPrinter(e.Message());
    }
}

void SubmitToCups(const TPrintJob& job) {
    const TCupsSubmission submit = CupsSubmission();
    QString reason;
    // The plug-in fills reason only when it answers false, and the message names the queue
    // together with that reason.
    if (!submit(&job, &reason))
        throw EPrinter(Format(SPrintJobRefused, {job.Queue, reason}));
}

std::unique_ptr<QPrinter> CupsDevice(const QString& queue) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    // A null device tells TPrinter that the queue is gone, and TPrinter then raises
    // SInvalidPrinter.
    if (info.isNull())
        return nullptr;
    auto device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!device->isValid())
        return nullptr;
    return device;
}

} // namespace

TPrintSystem CupsPrintSystem() {
    return TPrintSystem{
        [] {
            return TPrinterQueues{QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
        },
        CupsDevice, SubmitToCups};
}
