/*
 * Builds the list form: a wrapped prompt over a 15-line list with extended selection, then the
 * button row. Its double-click handler ends the form with mrOk only while DblClickOK is set.
 */
#include "foundation/dialogs/ListDlg.h"

#include "foundation/dialogs/DragListBox.h"
#include "foundation/winutil/MessageBoxes.h"

#include <QLabel>
#include <QVBoxLayout>

TListDlg::TListDlg(QWidget* parent) : TPromptDlg(parent, 8) {
    Prompt->setWordWrap(true);
    Prompt->setMinimumHeight(26);
    ListBox = new TDragListBox(this);
    ListBox->SetLines(15);
    ListBox->SetExtendedSelect(true);
    ListBox->OnDblClick = [this](QObject* sender) { ListBoxDblClick(sender); };
    Prompt->setBuddy(ListBox);
    Content()->addSpacing(6);
    Content()->addWidget(ListBox);
    Content()->addSpacing(9);
    SetBottomMargin(6);
    AddButtons();
    PlaceButtons(8, 122, 237);
    resize(320, 279);
}

void TListDlg::ListBoxDblClick(QObject*) {
    if (FDblClickOK)
        SetModalResult(mrOk);
}
