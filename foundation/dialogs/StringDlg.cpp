/*
 * Lays out a wrapping prompt at least 39 pixels high, then the edit field between 9- and 11-pixel
 * gaps, then the button row.
 */
#include "foundation/dialogs/StringDlg.h"

#include "foundation/dialogs/EVerify.h"

#include <QLabel>
#include <QVBoxLayout>

TStringDlg::TStringDlg(QWidget* parent) : TPromptDlg(parent, 8) {
    Prompt->setWordWrap(true);
    Prompt->setMinimumHeight(39);
    Edit = new TEditNoBlank(this);
    Content()->addSpacing(9);
    Content()->addWidget(Edit);
    Content()->addSpacing(11);
    AddButtons();
    PlaceButtons(8, 121, 233);
    resize(316, 121);
}
