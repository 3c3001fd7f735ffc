#pragma once

// A page object whose text flows on into another one: the rich text frame. Frames
// are chained in both directions; a chain never runs in a circle, and when a
// frame's next frame is N, N's previous frame is that frame. The card's record
// stores the links of every frame as indexes within the card.
class TLinkedFrame {
public:
    virtual ~TLinkedFrame() = default;

    // The frame the text comes from; null at the start of a chain.
    virtual TLinkedFrame* PrevFrame() const = 0;
    // The frame the text flows into; null at the end of a chain.
    virtual TLinkedFrame* NextFrame() const = 0;
    virtual void SetPrevFrame(TLinkedFrame* frame) = 0;
    virtual void SetNextFrame(TLinkedFrame* frame) = 0;
    // The links the frame's own record named, for cards whose record keeps no
    // links (the first, page-less format): the card adopts those that form
    // simple chains once it is read. Null when the record named none.
    virtual TLinkedFrame* RecordPrevFrame() const { return nullptr; }
    virtual TLinkedFrame* RecordNextFrame() const { return nullptr; }

protected:
    TLinkedFrame() = default;
    TLinkedFrame(const TLinkedFrame&) = default;
    TLinkedFrame& operator=(const TLinkedFrame&) = default;
};
