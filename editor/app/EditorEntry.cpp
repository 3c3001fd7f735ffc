#include "editor/app/EditorEntry.h"

#include "editor/app/EditorStartObserver.h"
#include "editor/app/Main.h"
#include "editor/app/ObjectKinds.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/Application.h"
#include "foundation/winutil/ExceptionHandler.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/PngStandardIconStyle.h"
#include "foundation/winutil/SessionBusWarmUp.h"
#include "foundation/winutil/ThemeIcons.h"
#include "platform/db/controls/DBMessages.h"
#include "platform/gdi/FontConfigWarmUp.h"
#include "platform/gdi/FontDatabaseWarmUp.h"
#include "platform/gdi/FontSubstitutes.h"

#include <memory>

namespace brevanto {

namespace {

// The data-aware controls' own messages show in the editor's message boxes.
bool ShowDatabaseMessage(const TDBMessage& message) {
    switch (message.Kind) {
    case TDBMessageKind::Confirmation:
        return Confirm(message.Text);
    case TDBMessageKind::Information:
        InformationBox(message.Text);
        return false;
    case TDBMessageKind::Error:
        ErrorBox(message.Text);
        return false;
    }
    return false;
}

} // namespace

void IdentifyEditorApplication() {
    TApplication::setApplicationName(QString::fromUtf8(SApplicationTitle));
    TApplication::setWindowIcon(WindowIcon(QStringLiteral("x-office-drawing"), QStyle::SP_DesktopIcon));
}

int RunEditor(int argc, char* argv[], TEditorStartObserver& observer) {
    const std::jthread fontConfig = StartFontConfigWarmUp();
    TApplication application(argc, argv);
    // Before the first window, so that its menu bar and tool bars load no image-format plug-in.
    TApplication::setStyle(new TPngStandardIconStyle(TApplication::style()->name()));
    observer.ApplicationMade();
    InstallFontSubstitutes();
    // Beside the making of the main window, which would otherwise wait for them.
    const std::jthread fontDatabase = StartFontDatabaseWarmUp();
    const std::jthread sessionBus = StartSessionBusWarmUp();
    IdentifyEditorApplication();
    InstallExceptionHandler();
    SetDBMessageHook(ShowDatabaseMessage);
    observer.HooksSet();
    std::unique_ptr<TMainForm> mainForm;
    try {
        InitProgramDir();
        RegisterObjectKinds();
        mainForm = std::make_unique<TMainForm>(TApplication::arguments().mid(1));
    } catch (const std::exception& e) {
        ShowExceptionMessage(e);
        return 1;
    }
    // A start-up that asked to end (a missing required file, an
    // unreadable catalogue) ends here, after its set-up, without the event loop.
    if (mainForm->TerminateRequested())
        return 1;
    observer.MainFormMade(*mainForm);
    mainForm->show();
    observer.MainFormShown();
    const int result = TApplication::exec();
    // No printer, found at the first activation, closed the window.
    const bool halted = mainForm->Halted();
    mainForm.reset();
    RestoreExceptionHandler();
    return halted ? 1 : result;
}

} // namespace brevanto
