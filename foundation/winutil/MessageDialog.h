#pragma once

#include "foundation/winutil/MessageBoxes.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QScreen;
class QVBoxLayout;

// The message dialog behind ShowMessageDialog: the type's icon beside the message,
// shown literally, and a centred row of icon buttons. Its buttons follow the rules
// of the programs' boxes: OK, else Yes, is the default button; Cancel, else OK, is
// the Escape button, and No or No to all never are, so Escape on a Yes / No box
// does nothing; Help opens the dialog's help context and leaves the dialog open.
// Every other button closes the dialog with its modal result.
class TMessageDialog : public QDialog {
    Q_OBJECT

public:
    TMessageDialog(const QString& msg, const QString& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                   THelpContext helpContext, QWidget* parent = nullptr);

    // The button btn, or null when the dialog has none. Buttons are also named
    // after their kind: "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore",
    // "All", "NoToAll", "YesToAll", "Help".
    QPushButton* Button(TMsgDlgBtn btn) const;
    // The button Escape presses, or null.
    QPushButton* CancelButton() const { return FCancelButton; }
    THelpContext HelpContext() const { return FHelpContext; }

    // The first button whose modal result is that of btn (Help: the Help button)
    // gets the focus; nothing when there is none.
    void FocusButton(TMsgDlgBtn btn);
    // Moves the dialog to the middle of screen.
    void CentreOn(QScreen* screen);

    // The modal result of each button; 0 for Help.
    static int ModalResultOf(TMsgDlgBtn btn);

protected:
    void reject() override;

private:
    void AddIconAndText(const QString& msg, TMsgDlgType type);
    void AddButtons(TMsgDlgButtons buttons);
    QPushButton* MakeButton(TMsgDlgBtn btn);
    void SizeButtons();
    void HelpClick();

    struct Entry {
        TMsgDlgBtn Kind;
        QPushButton* Button;
    };
    QVBoxLayout* FLayout = nullptr;
    QList<Entry> FButtons;
    QPushButton* FCancelButton = nullptr;
    THelpContext FHelpContext = 0;
};
