#pragma once

#include "foundation/dialogs/PromptDlg.h"

class TEditNoBlank;

// The form of TStringDialog: a prompt over one text field.
class TStringDlg : public TPromptDlg {
    Q_OBJECT
public:
    explicit TStringDlg(QWidget* parent = nullptr);

    TEditNoBlank* Edit = nullptr;
};
