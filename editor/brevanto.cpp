// The card editor brevanto.
#include "carddoc/CardClasses.h"
#include "editor/Main.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/Application.h"
#include "foundation/winutil/ExceptionHandler.h"

#include <memory>

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    TApplication::setApplicationName(QString::fromUtf8(SApplicationTitle));
    TApplication::setApplicationDisplayName(QString::fromUtf8(SApplicationTitle));
    InstallExceptionHandler();
    std::unique_ptr<TMainForm> mainForm;
    try {
        InitProgramDir();
        RegisterCardClasses();
        mainForm = std::make_unique<TMainForm>(TApplication::arguments().mid(1));
    } catch (const std::exception& e) {
        ShowExceptionMessage(e);
        return 1;
    }
    // A start-up that asked to end (a missing required file, no printer, an
    // unreadable catalogue) ends here, after its set-up, without the event loop.
    if (mainForm->TerminateRequested())
        return 1;
    mainForm->show();
    const int result = TApplication::exec();
    mainForm.reset();
    RestoreExceptionHandler();
    return result;
}
