/*
 * Lays out the number prompt: a wrapped prompt, the number field, its range line and the buttons.
 */
#include "foundation/dialogs/NumberDlg.h"

#include "foundation/dialogs/EVerify.h"

#include <QLabel>
#include <QVBoxLayout>

TNumberDlg::TNumberDlg(QWidget* parent) : TPromptDlg(parent, 12) {
    Prompt->setWordWrap(true);
    Prompt->setMinimumHeight(39);
    Edit = new TEditNumber(this);
    // A range of 0..100 until the dialog sets its own.
    Edit->SetLow(0);
    Edit->SetHigh(100);
    Range = new QLabel(this);
    Content()->addSpacing(13);
    Content()->addWidget(Edit);
    Content()->addSpacing(7);
    Content()->addWidget(Range);
    Content()->addSpacing(7);
    SetBottomMargin(5);
    AddButtons();
    PlaceButtons(8, 121, 233);
    resize(316, 142);
}
