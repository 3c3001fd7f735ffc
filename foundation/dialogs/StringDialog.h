#pragma once

#include "foundation/dialogs/CustomDialog.h"
#include "foundation/dialogs/EVerify.h"

// Asks for one line of text.
class TStringDialog : public TCustomDialog {
    Q_OBJECT
public:
    explicit TStringDialog(QObject* owner = nullptr);

    bool AcceptBlank() const { return FAcceptBlank; }
    void SetAcceptBlank(bool on) { FAcceptBlank = on; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase charCase) { FCharCase = charCase; }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length) { FMaxLength = length; }
    // The text goes to a file that keeps Windows-1252 letters only (TEditVerify).
    bool AnsiOnly() const { return FAnsiOnly; }
    void SetAnsiOnly(bool on) { FAnsiOnly = on; }
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar ch) { FPasswordChar = ch; }
    QString Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }
    // The field starts with Text (otherwise empty).
    bool UseDefault() const { return FUseDefault; }
    void SetUseDefault(bool on) { FUseDefault = on; }

    // Shows the prompt; true for OK. Text then holds what the field held, also
    // after Cancel. A blank text is refused at OK unless AcceptBlank is set.
    bool Execute();

private:
    bool FAcceptBlank = false;
    TEditCharCase FCharCase = ecNormal;
    int FMaxLength = 255;
    QChar FPasswordChar;
    bool FAnsiOnly = false;
    QString FText;
    bool FUseDefault = false;
};
