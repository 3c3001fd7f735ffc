#include "foundation/dialogs/PromptDlg.h"

#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/StdBtns.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int Indent = 8;

void PlaceButton(QWidget* button, int left) {
    button->setVisible(left >= 0);
    if (left >= 0)
        button->move(left, 0);
}

} // namespace

TPromptDlg::TPromptDlg(QWidget* parent, int promptTop) : TDialog(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, promptTop, 0, Indent);
    outer->setSpacing(0);
    FContent = new QVBoxLayout;
    FContent->setContentsMargins(Indent, 0, Indent, 0);
    FContent->setSpacing(0);
    outer->addLayout(FContent);
    outer->addStretch();

    Prompt = new QLabel(this);
    Prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FContent->addWidget(Prompt);
}

void TPromptDlg::AddButtons() {
    auto* buttons = new QWidget(this);
    buttons->setFixedHeight(ButtonHeight);
    layout()->addWidget(buttons);
    OK = new TOKButton(buttons);
    Cancel = new TCancelButton(buttons);
    Help = new THelpButton(buttons);
}

void TPromptDlg::PlaceButtons(int okLeft, int cancelLeft, int helpLeft) {
    PlaceButton(OK, okLeft);
    PlaceButton(Cancel, cancelLeft);
    PlaceButton(Help, helpLeft);
}

void TPromptDlg::SetBottomMargin(int margin) {
    QMargins margins = layout()->contentsMargins();
    margins.setBottom(margin);
    layout()->setContentsMargins(margins);
}
