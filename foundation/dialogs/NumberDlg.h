#pragma once

#include "foundation/dialogs/PromptDlg.h"

class TEditNumber;

// The form of TNumberDialog: a prompt over a number field and its range.
class TNumberDlg : public TPromptDlg {
    Q_OBJECT
public:
    explicit TNumberDlg(QWidget* parent = nullptr);

    TEditNumber* Edit = nullptr;
    QLabel* Range = nullptr;
};
