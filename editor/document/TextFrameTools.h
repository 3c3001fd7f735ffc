#pragma once

#include "carddoc/objects/TextFrameEditing.h"

namespace brevanto {

// What the editor does as text frames are edited: the main window's ruler and
// button bar serve the control of the frame selected and leave it when editing
// stops, and the text buttons follow; dictation stops when editing ends; the
// link tool lets go of a frame that goes and the pointer tool returns; Ctrl+Delete
// runs the delete command once the key's handling has ended. Everything goes
// through the main window's services (MainForm): without a main window nothing
// happens.
class TTextFrameTools : public TTextFrameEditing {
public:
    void EditingStarted(TTXTextControl& control) override;
    void EditingStopped(bool ended) override;
    void FrameGoing(const TLinkedFrame& frame) override;
    void DeleteKeyPressed() override;

private:
    // control null: the tools are detached and put away.
    static void AttachTools(TTXTextControl* control);
};

} // namespace brevanto
