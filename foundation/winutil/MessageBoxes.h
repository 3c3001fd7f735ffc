#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include <QString>
#include <QVariant>

// The programs' message boxes: "Error", "Information" and "Confirm" boxes with
// icon buttons, built on one routine, ShowMessageDialog.

using THelpContext = int;

// Modal results; the plain message box's results share this numbering.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

// The kind of message; it chooses the icon.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons a message dialog can have, in the order they are laid out.
enum class TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};

// A set of TMsgDlgBtn, written as a braced list: {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn button : buttons)
            Include(button);
    }

    constexpr bool Contains(TMsgDlgBtn button) const { return (FBits & Bit(button)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TMsgDlgButtons& Include(TMsgDlgBtn button) {
        FBits = static_cast<uint16_t>(FBits | Bit(button));
        return *this;
    }
    constexpr TMsgDlgButtons& Exclude(TMsgDlgBtn button) {
        FBits = static_cast<uint16_t>(FBits & ~Bit(button));
        return *this;
    }
    friend constexpr bool operator==(const TMsgDlgButtons&, const TMsgDlgButtons&) = default;

private:
    static constexpr uint16_t Bit(TMsgDlgBtn button) {
        return static_cast<uint16_t>(1u << static_cast<int>(button));
    }

    uint16_t FBits = 0;
};

// The buttons of the plain message box that stands in when the dialog cannot be
// built (the FallbackFlags of ShowMessageDialog).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;

// Captions of the boxes.
inline constexpr const char* SMsgDlgError = "Error";
inline constexpr const char* SMsgDlgInformation = "Information";
inline constexpr const char* SMsgDlgWarning = "Warning";
inline constexpr const char* SMsgDlgConfirm = "Confirm";

// Shows a modal message dialog (TMessageDialog), centred on the screen of the
// active window, and returns its modal result (TModalResult). Msg is shown
// literally ("&" is no mnemonic). A HelpContext other than 0 adds a Help button
// that opens that help topic. With setDefault the button for defaultButton has the
// focus. When the dialog cannot be built, ShowFallbackMessageBox shows instead.
// Without a widget application the message goes to the error output and the
// result is mrNone. Never raises.
int ShowMessageDialog(const QString& msg, const QString& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                      THelpContext helpContext, unsigned fallbackFlags, bool setDefault,
                      TMsgDlgBtn defaultButton);

// The plain message box that stands in for the dialog: application-modal, with the
// error icon whatever the kind of message, msg and caption cut to 255 characters
// and the buttons of fallbackFlags (MB_OK ...). Returns the modal result, mrNone
// when no box can show.
int ShowFallbackMessageBox(const QString& msg, const QString& caption, unsigned fallbackFlags);

void ErrorBox(const QString& msg, THelpContext helpContext = 0);
void InformationBox(const QString& msg, THelpContext helpContext = 0);
void WarningBox(const QString& msg, THelpContext helpContext = 0);
// Yes / No, Yes focused; true for Yes.
bool Confirm(const QString& msg, THelpContext helpContext = 0);
// Yes / No, No focused; true for Yes.
bool ConfirmDefaultNo(const QString& msg, THelpContext helpContext = 0);
// OK / Cancel: mrOk or mrCancel.
int ConfirmOKCancel(const QString& msg, THelpContext helpContext = 0);
// Yes / No / Cancel: mrYes, mrNo or mrCancel.
int ConfirmYesNoCancel(const QString& msg, THelpContext helpContext = 0);

// The same with the message made by Format (platform/rtl/Format.h). A format that
// does not fit its arguments raises EConvertError before any box shows.
void ErrorBoxFmt(const QString& format, std::initializer_list<QVariant> args, THelpContext helpContext = 0);
void InformationBoxFmt(const QString& format, std::initializer_list<QVariant> args,
                       THelpContext helpContext = 0);
bool ConfirmDefaultNoFmt(const QString& format, std::initializer_list<QVariant> args,
                         THelpContext helpContext = 0);

// Test seam: while a hook is set, ShowMessageDialog calls it with what it would show
// (Msg as given, before the ampersands are doubled) and returns its answer instead of
// showing a window.
struct TMessageDialogRequest {
    QString Msg, Caption;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    THelpContext HelpContext;
    bool SetDefault;
    TMsgDlgBtn DefaultButton;
};
using TMessageDialogHook = std::function<int(const TMessageDialogRequest&)>;
// An empty hook restores real windows.
void SetMessageDialogHook(TMessageDialogHook hook);
