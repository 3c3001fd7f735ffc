/*
 * Runs the printer-setup dialog on the program's printer. Execute readies the printer's handle,
 * then lets either the installed hook or a QPageSetupDialog edit it, and takes the handle's
 * changes back into the printer only on OK.
 */
#include "platform/printer/PrinterSetupDialog.h"

#include "platform/printer/Printer.h"

#include <utility>

#include <QApplication>
#include <QPageSetupDialog>

namespace {

TPrinterSetupDialog::THook& SetupHook() {
    // A function-local static, so the hook exists on first use; it stays empty until SetHook.
    static TPrinterSetupDialog::THook hook;
    return hook;
}

} // namespace

void TPrinterSetupDialog::SetHook(THook hook) {
    SetupHook() = std::move(hook);
}

bool TPrinterSetupDialog::Execute() {
    TPrinter& printer = Printer();
    printer.PrepareHandle();
    const bool accepted = SetupHook() ? SetupHook()(*this) : RunDialog();
    if (accepted)
        printer.UpdateFromHandle();
    return accepted;
}

bool TPrinterSetupDialog::RunDialog() {
    // Without widgets (a program without a QApplication) no dialog can show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // The dialog edits Handle directly; the printer sees the changes only through UpdateFromHandle
    // in Execute.
    QPageSetupDialog dialog(&Printer().Handle(), FParent);
    dialog.setWindowTitle(QString::fromUtf8(SPrintSetupTitle));
    return dialog.exec() == QDialog::Accepted;
}
