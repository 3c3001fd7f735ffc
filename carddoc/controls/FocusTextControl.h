#pragma once

#include "platform/richtext/TXTextControl.h"

class TRichTextObject;

// The text control of a rich text frame. A click into an empty frame whose text
// comes from an earlier frame is ignored (typing starts where the chain's text
// ends), and when the focus goes on to the control of another frame of the card
// (the text flowed on into it), the document window follows that frame.
class TFocusTextControl : public TTXTextControl {
    Q_OBJECT
public:
    explicit TFocusTextControl(QWidget* parent = nullptr) : TTXTextControl(parent) {}
    // The text goes back into the frame first, also when the control's canvas
    // frees it: no edit is lost with the control.
    ~TFocusTextControl() override;

    // The frame hosting the control; null until its set-up.
    TRichTextObject* Owner() const { return FOwner; }
    void SetOwner(TRichTextObject* owner) { FOwner = owner; }

    // The frame of the card whose control widget is; null when none is.
    static TRichTextObject* FindFrameOfWindow(const TRichTextObject& frame, const QWidget* widget);
    // The handling of a focus loss is running: a focus change it makes itself
    // is not followed again.
    static bool FollowingFocus() { return FFollowingFocus; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The window shows the frame that took the focus.
    void FollowFocusTo(TRichTextObject& frame);

    TRichTextObject* FOwner = nullptr;
    static inline bool FFollowingFocus = false;
};
