#include "foundation/dialogs/PromptDlg.h"

#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/StdBtns.h"

#include <algorithm>

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int Indent = 8;
// Least space between two buttons that grew with a larger font.
constexpr int ButtonGap = 6;

// Places a visible button at left, or right of the button before it when it grew
// into it; bounds grows to hold the placed buttons.
void PlaceButton(TBitBtn* button, int left, QRect& bounds) {
    button->setVisible(left >= 0);
    if (left < 0)
        return;
    button->resize(button->FittedSize());
    if (!bounds.isNull())
        left = std::max(left, bounds.right() + 1 + ButtonGap);
    button->move(left, 0);
    bounds |= button->geometry();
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
    FButtonRow = new QWidget(this);
    FButtonRow->setFixedHeight(ButtonHeight);
    layout()->addWidget(FButtonRow);
    OK = new TOKButton(FButtonRow);
    Cancel = new TCancelButton(FButtonRow);
    Help = new THelpButton(FButtonRow);
}

// The row has no layout (the positions are the prompts'), so it asks the form for
// the room its buttons take: the form grows to it when shown.
void TPromptDlg::PlaceButtons(int okLeft, int cancelLeft, int helpLeft) {
    QRect bounds;
    PlaceButton(OK, okLeft, bounds);
    PlaceButton(Cancel, cancelLeft, bounds);
    PlaceButton(Help, helpLeft, bounds);
    FButtonRow->setFixedHeight(std::max(ButtonHeight, bounds.height()));
    FButtonRow->setMinimumWidth(bounds.isNull() ? 0 : bounds.right() + 1 + Indent);
}

void TPromptDlg::SetBottomMargin(int margin) {
    QMargins margins = layout()->contentsMargins();
    margins.setBottom(margin);
    layout()->setContentsMargins(margins);
}
