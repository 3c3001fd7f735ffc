#include "foundation/winutil/MessageBoxes.h"

#include "platform/rtl/Format.h"

#include <utility>

#include <QApplication>
#include <QMessageBox>

namespace {

TMessageDialogHook& Hook() {
    static TMessageDialogHook hook;
    return hook;
}

int PlainMessageBox(const QString& msg, const QString& caption, unsigned fallbackFlags) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (fallbackFlags & 0xF) {
    case MB_OKCANCEL:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MB_YESNOCANCEL:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MB_YESNO:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    default:
        break;
    }
    QMessageBox box(QMessageBox::Critical, caption.left(255), msg.left(255), buttons);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return mrOk;
    case QMessageBox::Cancel:
        return mrCancel;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    default:
        return mrNone;
    }
}

} // namespace

void SetMessageDialogHook(TMessageDialogHook hook) {
    Hook() = std::move(hook);
}

int ShowMessageDialog(const QString& msg, const QString& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                      THelpContext helpContext, unsigned fallbackFlags, bool setDefault,
                      TMsgDlgBtn defaultButton) {
    if (Hook())
        return Hook()(
            TMessageDialogRequest{msg, caption, type, buttons, helpContext, setDefault, defaultButton});
    return PlainMessageBox(msg, caption, fallbackFlags);
}

void ErrorBox(const QString& msg, THelpContext helpContext) {
    ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgError), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK},
                      helpContext, MB_OK, false, TMsgDlgBtn::mbOK);
}

void InformationBox(const QString& msg, THelpContext helpContext) {
    ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgInformation), TMsgDlgType::mtInformation,
                      {TMsgDlgBtn::mbOK}, helpContext, MB_OK, false, TMsgDlgBtn::mbOK);
}

bool Confirm(const QString& msg, THelpContext helpContext) {
    return ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgConfirm), TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, helpContext, MB_YESNO, false,
                             TMsgDlgBtn::mbYes) == mrYes;
}

bool ConfirmDefaultNo(const QString& msg, THelpContext helpContext) {
    return ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgConfirm), TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, helpContext, MB_YESNO, true,
                             TMsgDlgBtn::mbNo) == mrYes;
}

int ConfirmOKCancel(const QString& msg, THelpContext helpContext) {
    return ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgConfirm), TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, helpContext, MB_OKCANCEL, false,
                             TMsgDlgBtn::mbOK);
}

int ConfirmYesNoCancel(const QString& msg, THelpContext helpContext) {
    return ShowMessageDialog(msg, QString::fromUtf8(SMsgDlgConfirm), TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, helpContext,
                             MB_YESNOCANCEL, false, TMsgDlgBtn::mbYes);
}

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
