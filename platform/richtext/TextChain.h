#pragma once

#include <cstdint>
#include <vector>

class TTXTextControl;

// The flow of text through a chain of controls linked by their next windows:
// the chain's text, in order, is laid out control after control on each one's
// page; what does not fit one control moves on into the next, and text moves
// back when room is made. The caret stays with its character and goes to the
// control that holds it.
class TTextChain {
public:
    // Re-flows the chain member belongs to. caretOwner is the control whose caret
    // is kept (null: the chain's control that has the focus, if any).
    static void Reflow(TTXTextControl& member, TTXTextControl* caretOwner);
    // A re-flow is moving text.
    static bool Busy() { return FBusy; }

private:
    struct TCaret {
        TTXTextControl* Owner = nullptr;
        bool Focused = false;
        int32_t Position = -1;
        int32_t Anchor = -1;
    };

    static std::vector<TTXTextControl*> Members(TTXTextControl& member);
    static TCaret CaretOf(const std::vector<TTXTextControl*>& members, TTXTextControl* caretOwner);
    // Moves the whole text into the first control; gives the caret in the
    // merged text.
    static void Gather(const std::vector<TTXTextControl*>& members, TCaret& caret);
    // Splits the text of the first control over the chain and places the caret.
    static void Distribute(const std::vector<TTXTextControl*>& members, TCaret& caret);
    // Moves the text from position on from one control to the (empty) next.
    static void MoveOverflow(TTXTextControl& from, TTXTextControl& to, int32_t position);

    static inline bool FBusy = false;
};
