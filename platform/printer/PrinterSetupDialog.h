#pragma once

#include <functional>

class QWidget;

// The title of the printer-setup dialog, as the commands that show it are named.
inline constexpr const char* SPrintSetupTitle = "Print Setup";

// The printer-setup dialog of the platform over QPageSetupDialog, on the
// program's printer (Printer()): paper, orientation and margins. On OK they are
// the printer's.
class TPrinterSetupDialog {
public:
    explicit TPrinterSetupDialog(QWidget* parent = nullptr) : FParent(parent) {}

    bool Execute();

    // Test seam: while a hook is set, Execute calls it instead of showing the
    // dialog. Like the user, it may change the printer (Printer()); its answer is
    // OK (true) or Cancel. An empty hook restores the real dialog.
    using THook = std::function<bool(TPrinterSetupDialog& dialog)>;
    static void SetHook(THook hook);

private:
    bool RunDialog();

    QWidget* FParent;
};
