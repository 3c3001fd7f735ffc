#pragma once

#include "foundation/dialogs/Dialog.h"

class QLabel;
class QVBoxLayout;
class TCancelButton;
class THelpButton;
class TOKButton;

// The frame of the prompt forms: the Prompt label, the form's own controls below
// it, and a row of OK, Cancel and Help buttons at the bottom (made by AddButtons). The prompts compute
// where the buttons go (PlaceButtons), as left positions from the form's edge, so
// the row spans the form and places its buttons itself.
class TPromptDlg : public TDialog {
    Q_OBJECT
public:
    // promptTop: the space above the prompt.
    explicit TPromptDlg(QWidget* parent = nullptr, int promptTop = 8);

    QLabel* Prompt = nullptr;
    TOKButton* OK = nullptr;
    TCancelButton* Cancel = nullptr;
    THelpButton* Help = nullptr;

    // Moves OK, Cancel and Help to those left positions; a negative one hides the button.
    void PlaceButtons(int okLeft, int cancelLeft, int helpLeft);

protected:
    // The column of the prompt and the form's controls, 8 pixels in from each side.
    QVBoxLayout* Content() const { return FContent; }
    // The space below the buttons.
    void SetBottomMargin(int margin);
    // Adds the row of buttons; a form calls it after making its own controls, so
    // that the buttons come last in the tab order.
    void AddButtons();

private:
    QVBoxLayout* FContent = nullptr;
    QWidget* FButtonRow = nullptr;
};
