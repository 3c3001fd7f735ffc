/*
 * Runs the print dialog on the installed printer's device. Execute first pushes the printer's
 * settings and this dialog's copies and collation onto the device. Then either the test hook or
 * the real QPrintDialog decides, and on OK the device is read back into the printer. The hook
 * lives in one function-local static, so every dialog shares it. The range helpers map between the
 * platform's range values and Qt's, and any other value falls back to all pages.
 */
#include "platform/printer/PrintDialog.h"

#include "platform/printer/Printer.h"

#include <utility>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {

TPrintDialog::THook& PrintHook() {
    static TPrintDialog::THook hook;
    return hook;
}

QAbstractPrintDialog::PrintRange QtRange(TPrintRange range) {
    switch (range) {
    case prSelection:
        return QAbstractPrintDialog::Selection;
    case prPageNums:
        return QAbstractPrintDialog::PageRange;
    default:
        return QAbstractPrintDialog::AllPages;
    }
}

TPrintRange RangeOf(QAbstractPrintDialog::PrintRange range) {
    switch (range) {
    case QAbstractPrintDialog::Selection:
        return prSelection;
    case QAbstractPrintDialog::PageRange:
        return prPageNums;
    default:
        return prAllPages;
    }
}

} // namespace

void TPrintDialog::SetHook(THook hook) {
    PrintHook() = std::move(hook);
}

bool TPrintDialog::Execute() {
    TPrinter& printer = Printer();
    // PrepareHandle must come first: it raises EPrinter while a job runs or when the queue's
    // device cannot be made, and it sets the offered PDF file name that the dialog shows.
    printer.PrepareHandle();
    printer.Handle().setCopyCount(FCopies);
    printer.Handle().setCollateCopies(FCollate);
    const bool accepted = PrintHook() ? PrintHook()(*this) : RunDialog();
    if (!accepted)
        return false;
    // Copies and collation are then set again from the dialog's own values, which RunDialog copied
    // from the device and a hook may have changed.
    printer.UpdateFromHandle();
    printer.SetCopies(FCopies);
    printer.SetCollate(FCollate);
    return true;
}

bool TPrintDialog::RunDialog() {
    // Without widgets (a program without a QApplication) no dialog can show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QPrinter& device = Printer().Handle();
    QPrintDialog dialog(&device, FParent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, FOptions.Contains(poSelection));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, FOptions.Contains(poPageNums));
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    // Bounds are given only when they form a real interval; with the zero defaults, Qt's own
    // limits stay.
    if (FMaxPage > 0 && FMinPage <= FMaxPage)
        dialog.setMinMax(FMinPage, FMaxPage);
    if (FFromPage > 0 && FFromPage <= FToPage)
        dialog.setFromTo(FFromPage, FToPage);
    dialog.setPrintRange(QtRange(FPrintRange));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    FPrintRange = RangeOf(dialog.printRange());
    FFromPage = dialog.fromPage();
    FToPage = dialog.toPage();
    // The copy count and collation are read from the device, because QPrintDialog writes them
    // there rather than to the dialog.
    FCopies = device.copyCount();
    FCollate = device.collateCopies();
    return true;
}
