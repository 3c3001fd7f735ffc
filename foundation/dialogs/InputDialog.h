#pragma once

#include "foundation/dialogs/PromptDlg.h"

#include <QString>

class TEditNoBlank;

// The form of InputString: a one-line prompt over a text field; the title bar has
// no boxes.
class TInputDialog : public TPromptDlg {
    Q_OBJECT
public:
    explicit TInputDialog(QWidget* parent = nullptr);

    TEditNoBlank* Edit = nullptr;
};

// Flags of InputString.
inline constexpr int InputStartWithValue = 1;
inline constexpr int InputLowerCase = 2;
inline constexpr int InputUpperCase = 4; // InputLowerCase wins when both are set
inline constexpr int InputNoCancel = 8;

// Asks for a text that is not blank. The field takes at most as many characters as
// value has (none: no limit) and starts with value under InputStartWithValue. True
// for OK, and only then value holds the text entered.
bool InputString(const QString& caption, const QString& prompt, QString& value, int helpContext, int flags);
