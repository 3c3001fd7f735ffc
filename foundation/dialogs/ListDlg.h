#pragma once

#include "foundation/dialogs/PromptDlg.h"

class TDragListBox;

// The form of TListDialog: a prompt over a list of 15 lines. With DblClickOK a
// double click in the list ends the form with mrOk.
class TListDlg : public TPromptDlg {
    Q_OBJECT
public:
    explicit TListDlg(QWidget* parent = nullptr);

    TDragListBox* ListBox = nullptr;

    bool DblClickOK() const { return FDblClickOK; }
    void SetDblClickOK(bool on) { FDblClickOK = on; }

    void ListBoxDblClick(QObject* sender);

private:
    bool FDblClickOK = true;
};
