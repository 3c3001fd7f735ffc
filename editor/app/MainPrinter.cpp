#include "editor/app/Main.h"

#include "foundation/winutil/MessageBoxes.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/Exceptions.h"

// The main window's printer: its check and set-up at the first activation.

namespace brevanto {

bool TMainForm::CheckPrinter() {
    try {
        Printer().Handle();
        return true;
    } catch (const Exception&) {
        ErrorBox(QString::fromUtf8(SInstallPrinter));
        return false;
    }
}

// The printer is set up once the window is up: the print system and the
// libraries under it are a good part of a start, and the window shows sooner
// without them. A program that cannot print says so and ends.
bool TMainForm::SetUpPrinter() {
    if (!CheckPrinter()) {
        Halt();
        close();
        return false;
    }
    FSavedPrinterOrientation = Printer().Orientation();
    ProbePrinterOrientations();
    Printer().SetOrientation(poPortrait);
    FPrinterSetUp = true;
    return true;
}

void TMainForm::ProbePrinterOrientations() {
    for (TPrinterOrientation orientation : {poPortrait, poLandscape}) {
        try {
            Printer().SetOrientation(orientation);
            FOrientationSupported[orientation] = Printer().Orientation() == orientation;
        } catch (const Exception&) {
            FOrientationSupported[orientation] = false;
        }
    }
}

} // namespace brevanto
