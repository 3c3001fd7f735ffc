/*
 * Re-flows a chain of linked controls in two passes under one busy flag. Reflow first lists the
 * members by following each control's next window from the first control, and records the caret of
 * the focused control or of the given one. Gather then appends every later member's text to the
 * first control's document and empties the others. Distribute walks the chain again, cutting each
 * member's text where its page overflows and moving the rest into the next member. The caret is
 * kept as an offset in the merged text, so that it lands in whichever member ends up holding its
 * character.
 */
#include "platform/richtext/TextChain.h"

#include "platform/richtext/FrameLayout.h"
#include "platform/richtext/TXTextControl.h"

#include <algorithm>

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// The last cursor position of doc: characterCount includes the final paragraph separator, so an
// empty document gives 0.
int32_t EndOf(const QTextDocument& doc) {
    return static_cast<int32_t>(doc.characterCount() - 1);
}

// Ends a re-flow also when it fails.
class TBusyScope {
public:
    explicit TBusyScope(bool& busy) : FBusy(busy) { FBusy = true; }
    ~TBusyScope() { FBusy = false; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    bool& FBusy;
};

} // namespace

// Starts from the chain's first control rather than from member, so every member of a chain yields
// the same order; the walk ends only at a null next window.
std::vector<TTXTextControl*> TTextChain::Members(TTXTextControl& member) {
    std::vector<TTXTextControl*> members;
    for (TTXTextControl* control = &member.FirstInChain(); control != nullptr; control = control->FNextWindow)
        members.push_back(control);
    return members;
}

// A focused member replaces caretOwner and marks the caret as focused. An owner outside the chain,
// or none, leaves Owner null and Position and Anchor at -1, and then no caret is placed later.
TTextChain::TCaret TTextChain::CaretOf(const std::vector<TTXTextControl*>& members,
                                       TTXTextControl* caretOwner) {
    TCaret caret;
    const auto focused = std::find_if(members.begin(), members.end(),
                                      [](const TTXTextControl* control) { return control->hasFocus(); });
    if (focused != members.end()) {
        caret.Focused = true;
        caretOwner = *focused;
    }
    if (caretOwner == nullptr || std::find(members.begin(), members.end(), caretOwner) == members.end())
        return caret;
    caret.Owner = caretOwner;
    caret.Position = caretOwner->FCursor->position();
    caret.Anchor = caretOwner->FCursor->anchor();
    return caret;
}

void TTextChain::Reflow(TTXTextControl& member, TTXTextControl* caretOwner) {
    // A call made while a re-flow is moving text is dropped, so a second Gather never starts over
    // half-moved documents.
    if (FBusy)
        return;
    const std::vector<TTXTextControl*> members = Members(member);
    if (members.size() < 2)
        return;
    TBusyScope busy(FBusy);
    TCaret caret = CaretOf(members, caretOwner);
    Gather(members, caret);
    Distribute(members, caret);
}

void TTextChain::Gather(const std::vector<TTXTextControl*>& members, TCaret& caret) {
    QTextDocument& text = *members.front()->FDocument;
    // join means the previous control's last paragraph goes on in this one; the next part's text
    // is then appended to that paragraph without a new block, which rejoins a paragraph that
    // MoveOverflow split.
    bool join = members.front()->FContinuesInNext;
    for (size_t i = 1; i < members.size(); ++i) {
        TTXTextControl& member = *members[i];
        QTextDocument& part = *member.FDocument;
        // A part counts when it received flowed text, even if that text is empty now (the empty
        // paragraph that position 0 leaves in MoveOverflow), or when it holds anything at all.
        const bool holdsText = member.FReceivedFlow || !part.isEmpty();
        if (holdsText) {
            QTextCursor end(&text);
            end.movePosition(QTextCursor::End);
            if (!join) {
                const QTextBlock first = part.begin();
                end.insertBlock(first.blockFormat(), first.charFormat());
            }
            // The offset of the part's first character in the merged text; for example, a caret at
            // 5 in a part inserted at 120 becomes 125.
            const int32_t start = end.position();
            QTextCursor all(&part);
            all.select(QTextCursor::Document);
            end.insertFragment(all.selection());
            if (caret.Owner == &member) {
                caret.Position += start;
                caret.Anchor += start;
            }
            join = member.FContinuesInNext;
        } else if (caret.Owner == &member) {
            // A caret in an empty part goes to the end of the text gathered so far.
            caret.Position = caret.Anchor = EndOf(text);
        }
        // The emptied part is prepared again for layout and its flags are cleared, so that
        // Distribute can move overflow into it and decide its flow anew.
        part.clear();
        TFrameLayout::Prepare(part);
        member.FCursor->setPosition(0);
        member.FReceivedFlow = false;
        member.FContinuesInNext = false;
    }
    // Every position now refers to the first control's document.
    if (caret.Owner != nullptr && caret.Owner != members.front())
        caret.Owner = members.front();
}

void TTextChain::MoveOverflow(TTXTextControl& from, TTXTextControl& to, int32_t position) {
    QTextDocument& source = *from.FDocument;
    const QTextBlock splitBlock = source.findBlock(position);
    const bool insideParagraph = position > splitBlock.position();
    QTextBlockFormat blockFormat = splitBlock.blockFormat();
    // The continuation of a split paragraph does not start the paragraph, so it loses the
    // first-line indent.
    if (insideParagraph)
        blockFormat.setTextIndent(0);
    QTextCursor cut(&source);
    cut.setPosition(position);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    const QTextDocumentFragment overflow = cut.selection();
    // A paragraph moved whole takes its paragraph break with it.
    if (!insideParagraph && position > 0) {
        // Starting one character back also removes the break that ends the previous paragraph; for
        // example, a paragraph starting at 40 is cut from 39, so no empty paragraph is left at the
        // end of the source.
        cut.setPosition(position - 1);
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cut.removeSelectedText();
    QTextCursor into(to.FDocument.get());
    into.setBlockFormat(blockFormat);
    into.setBlockCharFormat(splitBlock.charFormat());
    into.insertFragment(overflow);
    // Where nothing fits, the empty paragraph left behind is the start of the
    // one that moved on.
    from.FContinuesInNext = insideParagraph || position == 0;
    // Marks the target so that Gather takes its text back even when that text is empty.
    to.FReceivedFlow = true;
}

void TTextChain::Distribute(const std::vector<TTXTextControl*>& members, TCaret& caret) {
    int32_t start = 0; // where the current control's text begins in the whole text
    TTXTextControl* caretHolder = nullptr;
    int32_t position = 0;
    int32_t anchor = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        TTXTextControl& member = *members[i];
        QTextDocument& doc = member.Layout();
        const int32_t overflow =
            i + 1 < members.size() ? TFrameLayout::OverflowPosition(doc, member.LayoutPage().height()) : -1;
        const bool moves = overflow >= 0;
        // The caret goes to the first member whose kept text contains it. For example, if the
        // first member keeps 300 characters, a caret at 310 goes to the second member at 10.
        if (caret.Owner != nullptr && caretHolder == nullptr &&
            (!moves || caret.Position < start + overflow)) {
            caretHolder = &member;
            position = caret.Position - start;
            anchor = caret.Anchor - start;
        }
        if (!moves) {
            member.FContinuesInNext = false;
            // Stops at the first member with room; the members after it stay as Gather left them,
            // empty.
            break;
        }
        MoveOverflow(member, *members[i + 1], overflow);
        start += overflow;
    }
    // Every other member's cursor is clamped to its new, possibly shorter text.
    for (TTXTextControl* member : members)
        if (member != caretHolder)
            member->FCursor->setPosition(std::min(member->FCursor->position(), EndOf(*member->FDocument)));
    if (caretHolder != nullptr)
        caretHolder->PlaceCaret(position, anchor, caret.Focused);
    for (TTXTextControl* member : members)
        member->update();
}
