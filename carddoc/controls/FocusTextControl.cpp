#include "carddoc/controls/FocusTextControl.h"

#include "carddoc/Card.h"
#include "carddoc/CardPanel.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/objects/RichTextObject.h"
#include "platform/rtl/EventBoundary.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>

TFocusTextControl::~TFocusTextControl() {
    if (FOwner)
        FOwner->ControlGoing(*this);
}

TRichTextObject* TFocusTextControl::FindFrameOfWindow(const TRichTextObject& frame, const QWidget* widget) {
    const TCard* card = frame.GetCard();
    if (!card || !widget)
        return nullptr;
    TRichTextObject* found = nullptr;
    card->ForEachCardObject([&](TCardObject& obj) {
        auto* other = dynamic_cast<TRichTextObject*>(&obj);
        if (!found && other && other->Control() == widget)
            found = other;
    });
    return found;
}

void TFocusTextControl::mousePressEvent(QMouseEvent* event) {
    // Typing starts where the chain's text ends, not in an empty frame after it.
    if (event->button() == Qt::LeftButton && FOwner && FOwner->Prev() && Text().isEmpty()) {
        // The press gave this control the focus already: it goes back.
        FOwner->BeginEdit();
        return;
    }
    TTXTextControl::mousePressEvent(event);
}

void TFocusTextControl::focusOutEvent(QFocusEvent* event) {
    TTXTextControl::focusOutEvent(event);
    if (!FOwner || FFollowingFocus)
        return;
    TRichTextObject* frame = FindFrameOfWindow(*FOwner, QApplication::focusWidget());
    if (frame && frame != FOwner)
        RunEventHandler(this, [this, frame] { FollowFocusTo(*frame); });
}

void TFocusTextControl::FollowFocusTo(TRichTextObject& frame) {
    const TCardPanel* panel = frame.GetPanel();
    TCardFormServices* form = frame.GetCardForm();
    if (!panel || panel->Shown || !form || !MainForm || MainForm->ActiveCardForm() != form)
        return;
    // Going to the frame's page and panel hides the chain and moves the focus
    // again: that is not followed, and nothing here repeats.
    const QScopedValueRollback following(FFollowingFocus, true);
    TTXTextControl* control = frame.GetTextControl();
    const int32_t start = control->SelStart();
    const int32_t length = control->SelLength();
    form->ClearSelection();
    frame.TCardObject::SpellShowWord();
    if (!frame.GetPanel() || !frame.GetPanel()->Shown)
        return;
    form->SelectSingle(&frame);
    control = frame.GetTextControl();
    control->setFocus(Qt::OtherFocusReason);
    control->SetSelStart(start);
    control->SetSelLength(length);
}
