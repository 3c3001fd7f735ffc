#pragma once

class TLinkedFrame;
class TTXTextControl;

// What editing a text frame asks of the editor beyond the frame itself. The
// frame tells when its chain is shown for editing and when editing ends, when
// it goes, and when Ctrl+Delete is pressed in its control; the editor decides
// what follows (the ruler and button bar, dictation, the link tool, the delete
// command). The editor installs its handler (SetTextFrameEditing); without one,
// as for a card read or printed without the editor, frames are edited without
// any of that.
class TTextFrameEditing {
public:
    virtual ~TTextFrameEditing() = default;

    // The chain of a frame of a card shown in a document window is shown for
    // editing: control is the control of the frame selected.
    virtual void EditingStarted(TTXTextControl& control) = 0;
    // The chain shown is hidden again; ended: the editing ends (not only a
    // hiding that is part of other work, such as linking frames anew).
    virtual void EditingStopped(bool ended) = 0;
    // A frame goes: whatever holds it lets go.
    virtual void FrameGoing(const TLinkedFrame& frame) = 0;
    // Ctrl+Delete in a frame's control: the selected objects are deleted once
    // the control has finished with the key (the frame is among them).
    virtual void DeleteKeyPressed() = 0;
};

// The handler the editor installed; null when none is.
TTextFrameEditing* TextFrameEditing();
void SetTextFrameEditing(TTextFrameEditing* editing);
