/*
 * Routes every message box through ShowMessageDialog: a test hook if one is set, else a warning
 * line when there is no widget application, else a TMessageDialog, and, when building or running
 * that throws, a plain QMessageBox with buttons from the fallback flags. While a box is up, a busy
 * override cursor gives way to the arrow and a TWindowUpdatePause is held until the box closes.
 * The Error, Information, Warning and Confirm helpers fix caption, kind, buttons and fallback
 * flags; the Fmt variants run Format first. Results are TModalResult values, mrNone when nothing
 * could show.
 */
#include "foundation/winutil/MessageBoxes.h"

#include "foundation/winutil/MessageDialog.h"
#include "foundation/winutil/WindowUpdateLock.h"
#include "platform/rtl/Format.h"

#include <utility>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// A function-local static exists from its first use, whatever order other statics are set up in.
TMessageDialogHook& Hook() {
    static TMessageDialogHook hook;
    return hook;
}

// Only the low four bits choose the buttons: 0x24 gives 4, Yes and No; any value without a case
// gives OK alone.
QMessageBox::StandardButtons FallbackButtons(unsigned fallbackFlags) {
    switch (fallbackFlags & 0xF) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_ABORTRETRYIGNORE:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    case MB_RETRYCANCEL:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// Maps the standard button that QMessageBox::exec returns to a modal result; any other value
// becomes mrNone.
int ModalResultOf(int standardButton) {
    switch (standardButton) {
    case QMessageBox::Ok:
        return mrOk;
    case QMessageBox::Cancel:
        return mrCancel;
    case QMessageBox::Abort:
        return mrAbort;
    case QMessageBox::Retry:
        return mrRetry;
    case QMessageBox::Ignore:
        return mrIgnore;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    default:
        return mrNone;
    }
}

// A box waits for the user: while it shows, the busy cursor of the work that
// raised it gives way to the arrow.
class TArrowWhileShown {
public:
    // Acts only when an override cursor is already set: it pushes an arrow on Qt's override stack
    // and the destructor pops it, leaving the busy cursor as it was. Copies are deleted because
    // each copy would pop once more.
    TArrowWhileShown() : FActive(QGuiApplication::overrideCursor() != nullptr) {
        if (FActive)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~TArrowWhileShown() {
        if (FActive)
            QGuiApplication::restoreOverrideCursor();
    }
    TArrowWhileShown(const TArrowWhileShown&) = delete;
    TArrowWhileShown& operator=(const TArrowWhileShown&) = delete;

private:
    bool FActive;
};

// The window the boxes belong to, so that they stay in front of it.
QWidget* OwnerWindow() {
    // The active modal widget comes first so a box raised from another dialog stays above that
    // dialog; the result is null when no window is active.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The owner is taken before the guards, and both guards live until exec returns and the dialog
// closes. Without setDefault the dialog keeps the focus AddButtons gave. The dialog centres on the
// owner's screen, or the primary screen when there is no owner.
int RunMessageDialog(const QString& msg, const QString& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                     THelpContext helpContext, bool setDefault, TMsgDlgBtn defaultButton) {
    QWidget* owner = OwnerWindow();
    TArrowWhileShown arrow;
    TWindowUpdatePause paint;
    TMessageDialog dialog(msg, caption, type, buttons, helpContext, owner);
    if (setDefault)
        dialog.FocusButton(defaultButton);
    dialog.CentreOn(owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen());
    return dialog.exec();
}

// A core or GUI application without widgets gives false, and no QWidget may then be made.
bool HasWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// Every exception is caught here, so a failing fallback box still returns mrNone. Plain text keeps
// "&" from becoming a mnemonic, as in the dialog.
int ShowFallbackMessageBox(const QString& msg, const QString& caption, unsigned fallbackFlags) {
    if (!HasWidgets())
        return mrNone;
    try {
        QMessageBox box(QMessageBox::Critical, caption.left(255), msg.left(255),
                        FallbackButtons(fallbackFlags), OwnerWindow());
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        TArrowWhileShown arrow;
        TWindowUpdatePause paint;
        return ModalResultOf(box.exec());
    } catch (...) {
        return mrNone;
    }
}

// An empty std::function tests false in ShowMessageDialog, which then shows real windows again.
void SetMessageDialogHook(TMessageDialogHook hook) {
    Hook() = std::move(hook);
}

// The order matters: the hook answers before any check for widgets, so tests need no widget
// application; an exception from the dialog path falls through to the plain box with
// fallbackFlags.
int ShowMessageDialog(const QString& msg, const QString& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                      THelpContext helpContext, unsigned fallbackFlags, bool setDefault,
                      TMsgDlgBtn defaultButton) {
    if (Hook())
        return Hook()(
            TMessageDialogRequest{msg, caption, type, buttons, helpContext, setDefault, defaultButton});
    if (!HasWidgets()) {
        // No windows can show: the message goes to the error output.
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(msg));
        return mrNone;
    }
    try {
        return RunMessageDialog(msg, caption, type, buttons, helpContext, setDefault, defaultButton);
    } catch (...) {
        return ShowFallbackMessageBox(msg, caption, fallbackFlags);
    }
}

// The fallback flags name the same buttons as the dialog, so the plain box offers the same
// answers.
void ErrorBox(const QString& msg, THelpContext helpContext) {
    ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgError), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK},
                      helpContext, MB_OK, false, TMsgDlgBtn::mbOK);
}

void InformationBox(const QString& msg, THelpContext helpContext) {
    ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgInformation), TMsgDlgType::mtInformation,
                      {TMsgDlgBtn::mbOK}, helpContext, MB_OK, false, TMsgDlgBtn::mbOK);
}

void WarningBox(const QString& msg, THelpContext helpContext) {
    ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgWarning), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK},
                      helpContext, MB_OK, false, TMsgDlgBtn::mbOK);
}

// Only mrYes counts as consent; a closed box or mrNone from no window gives false.
bool Confirm(const QString& msg, THelpContext helpContext) {
    return ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgConfirm), TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, helpContext, MB_YESNO, false,
                             TMsgDlgBtn::mbYes) == mrYes;
}

// setDefault is true here, so the No button has the focus when the dialog opens.
bool ConfirmDefaultNo(const QString& msg, THelpContext helpContext) {
    return ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgConfirm), TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, helpContext, MB_YESNO, true,
                             TMsgDlgBtn::mbNo) == mrYes;
}

// Returns mrOk or mrCancel from the buttons, Escape gives mrCancel, and mrNone comes back when no
// box can show.
int ConfirmOKCancel(const QString& msg, THelpContext helpContext) {
    return ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgConfirm), TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, helpContext, MB_OKCANCEL, false,
                             TMsgDlgBtn::mbOK);
}

// Yes has the default role; Escape and closing answer mrCancel through the Cancel button.
int ConfirmYesNoCancel(const QString& msg, THelpContext helpContext) {
    return ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgConfirm), TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, helpContext,
                             MB_YESNOCANCEL, false, TMsgDlgBtn::mbYes);
}

// Format runs before the box, so its exception leaves here without a box showing.
void ErrorBoxFmt(const QString& format, std::initializer_list<QVariant> args, THelpContext helpContext) {
    ErrorBox(Format(format, args), helpContext);
}

void InformationBoxFmt(const QString& format, std::initializer_list<QVariant> args,
                       THelpContext helpContext) {
    InformationBox(Format(format, args), helpContext);
}

bool ConfirmDefaultNoFmt(const QString& format, std::initializer_list<QVariant> args,
                         THelpContext helpContext) {
    return ConfirmDefaultNo(Format(format, args), helpContext);
}
