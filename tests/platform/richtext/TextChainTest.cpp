/*
 * Checks how text flows through a chain of linked TTXTextControl frames. Text set in the first
 * frame fills it and continues in the next, edits anywhere reflow the whole chain, whole
 * paragraphs move with their breaks, and unlinking keeps each frame's text. Links stay one-to-one
 * and free of cycles, and deleting a frame clears its neighbours' links. The caret crosses frame
 * boundaries with the arrow keys, typing and Backspace.
 */
#include "platform/richtext/TextControlErrors.h"
#include "tests/platform/richtext/TextControlTestSupport.h"

#include <QApplication>
#include <QTest>

namespace {

class TextChainTest : public RichTextTest {};

// Frames of 200 by 60 pixels hold three lines of 12-point text.
constexpr int FrameWidth = 200;
constexpr int FrameHeight = 60;

TEST_F(TextChainTest, TextFlowsIntoTheNextFrame) {
    std::vector<TTXTextControl*> chain = AddChain(2, FrameWidth, FrameHeight);
    chain[0]->SetText(LongParagraph());
    EXPECT_GT(chain[0]->TextLength(), 0);
    EXPECT_GT(chain[1]->TextLength(), 0);
    // The first frame holds only part of the paragraph, fewer than 200 characters.
    EXPECT_LT(chain[0]->TextLength(), 200);
    EXPECT_TRUE(LongParagraph().startsWith(chain[0]->Text()));
    // The split falls inside the paragraph, so the first frame continues in the next.
    EXPECT_TRUE(ContinuesInNext(*chain[0]));
    // Together the two frames hold the whole paragraph, with nothing lost or repeated.
    EXPECT_EQ(chain[0]->Text() + chain[1]->Text(), LongParagraph());
}

TEST_F(TextChainTest, ThreeFramesAndAnEditReflowsThem) {
    std::vector<TTXTextControl*> chain = AddChain(3, FrameWidth, FrameHeight);
    chain[0]->SetText(LongParagraph().left(300));
    // The third frame has text, so the first 300 characters reach all three frames.
    ASSERT_GT(chain[2]->TextLength(), 0);
    EXPECT_EQ(ChainText(chain), LongParagraph().left(300));
    const QString secondBefore = chain[1]->Text();
    chain[0]->SetSelStart(0);
    // Inserting at the start of the first frame pushes text on, so the second frame's share
    // changes.
    chain[0]->SetSelText(QStringLiteral("Long ago, "));
    EXPECT_EQ(ChainText(chain), QStringLiteral("Long ago, ") + LongParagraph().left(300));
    EXPECT_NE(chain[1]->Text(), secondBefore);
    // Deleting in the first frame draws the text back.
    const int32_t lastBefore = chain[2]->TextLength();
    chain[0]->SetSelStart(0);
    // Deleting the first 60 characters of the combined text pulls text back from later frames, so
    // the third frame shrinks.
    chain[0]->SetSelLength(60);
    chain[0]->SetSelText(QString());
    EXPECT_EQ(ChainText(chain), (QStringLiteral("Long ago, ") + LongParagraph().left(300)).mid(60));
    EXPECT_LT(chain[2]->TextLength(), lastBefore);
}

TEST_F(TextChainTest, WholeParagraphsMoveWithTheirBreak) {
    std::vector<TTXTextControl*> chain = AddChain(2, FrameWidth, FrameHeight);
    chain[0]->SetText(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    // Three lines fit, so "four" and "five" move whole into the second frame and no paragraph is
    // split.
    EXPECT_EQ(chain[0]->Text(), QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(chain[1]->Text(), QStringLiteral("four\nfive"));
    EXPECT_FALSE(ContinuesInNext(*chain[0]));
    // Typing in the second frame keeps the order of the whole text.
    chain[1]->SetSelStart(0);
    chain[1]->SetSelText(QStringLiteral("and "));
    // Typing in the second frame lands at the right place in the whole text.
    EXPECT_EQ(ChainText(chain), QStringLiteral("one\ntwo\nthree\nand four\nfive"));
}

TEST_F(TextChainTest, UnlinkedFramesKeepTheirTextAndRelinkTheSame) {
    std::vector<TTXTextControl*> chain = AddChain(3, FrameWidth, FrameHeight);
    chain[0]->SetText(LongParagraph().left(300));
    const QString first = chain[0]->Text();
    const QString second = chain[1]->Text();
    // Unlinked from the end: first the second from the third, then the first from the second.
    chain[1]->SetNextWindow(nullptr);
    chain[0]->SetNextWindow(nullptr);
    EXPECT_EQ(chain[0]->Text(), first);
    EXPECT_EQ(chain[1]->Text(), second);
    // Saved and loaded into new frames, linked again from the last.
    std::vector<TTXTextControl*> again;
    for (int i = 0; i < 3; ++i) {
        again.push_back(AddControl(10 + i * 210, 200, FrameWidth, FrameHeight));
        // Each frame is saved and loaded into a fresh control on its own, outside any chain.
        again.back()->LoadFromMemory(chain[i]->SaveToMemory());
    }
    // Relinked from the last link back, the combined text again equals the original 300
    // characters.
    again[1]->SetNextWindow(again[2]);
    again[0]->SetNextWindow(again[1]);
    EXPECT_EQ(again[0]->Text(), first);
    EXPECT_EQ(again[1]->Text(), second);
    EXPECT_EQ(ChainText(again), LongParagraph().left(300));
}

TEST_F(TextChainTest, LinksStayOneToOneAndNeverCircular) {
    std::vector<TTXTextControl*> chain = AddChain(3, FrameWidth, FrameHeight);
    EXPECT_EQ(chain[1]->PreviousWindow(), chain[0]);
    // Linking the last frame to the first would make a cycle and linking a frame to itself is
    // refused, so both throw and the last frame stays unlinked.
    EXPECT_THROW(chain[2]->SetNextWindow(chain[0]), ETextControlError);
    EXPECT_THROW(chain[0]->SetNextWindow(chain[0]), ETextControlError);
    EXPECT_EQ(chain[2]->NextWindow(), nullptr);
    TTXTextControl* other = AddControl(10, 200, FrameWidth, FrameHeight);
    // Linking other into chain[1] takes chain[1] away from chain[0].
    other->SetNextWindow(chain[1]);
    EXPECT_EQ(chain[0]->NextWindow(), nullptr) << "one frame flows into a frame";
    EXPECT_EQ(chain[1]->PreviousWindow(), other);
    // Deleting the middle frame clears the links on both sides.
    delete chain[1];
    EXPECT_EQ(other->NextWindow(), nullptr);
    EXPECT_EQ(chain[2]->PreviousWindow(), nullptr);
}

TEST_F(TextChainTest, ArrowKeysCarryTheCaretAcrossFrames) {
    std::vector<TTXTextControl*> chain = AddChain(2, FrameWidth, FrameHeight);
    chain[0]->SetText(LongParagraph());
    Activate();
    chain[0]->setFocus();
    chain[0]->SetSelStart(chain[0]->TextLength());
    // Right at the end of the first frame moves focus and caret into the next frame, one step past
    // its first character.
    QTest::keyClick(chain[0], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), chain[1]);
    EXPECT_EQ(chain[1]->SelStart(), 1) << "past the first character of the next frame";
    QTest::keyClick(chain[1], Qt::Key_Left);
    EXPECT_EQ(chain[1]->SelStart(), 0);
    // Left at the start of the second frame goes back before the first frame's last character.
    QTest::keyClick(chain[1], Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), chain[0]);
    EXPECT_EQ(chain[0]->SelStart(), chain[0]->TextLength() - 1);
    // Down on the last line goes to the next frame's start, Up on its first
    // line back to the end of this one.
    QTest::keyClick(chain[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), chain[1]);
    EXPECT_EQ(chain[1]->SelStart(), 0);
    QTest::keyClick(chain[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), chain[0]);
    // Up lands at the very end of the first frame.
    EXPECT_EQ(chain[0]->SelStart(), chain[0]->TextLength());
}

TEST_F(TextChainTest, TypingAtAFullFrameCarriesTheCaretOn) {
    std::vector<TTXTextControl*> chain = AddChain(2, FrameWidth, FrameHeight);
    chain[0]->SetText(QStringLiteral("one\ntwo\nthree"));
    Activate();
    chain[0]->setFocus();
    chain[0]->SetSelStart(chain[0]->TextLength());
    // Return at the end of a full first frame adds a paragraph that does not fit, so focus moves
    // on.
    QTest::keyClick(chain[0], Qt::Key_Return);
    // Keys go to whichever widget has focus, since focus moves while typing.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("four"));
    EXPECT_EQ(QApplication::focusWidget(), chain[1]);
    EXPECT_EQ(chain[1]->Text(), QStringLiteral("four"));
    EXPECT_EQ(chain[1]->SelStart(), 4);
    // Backspace at the start of the frame joins the paragraphs across the frames.
    chain[1]->SetSelStart(0);
    // Backspace at the start of the second frame removes the first frame's last paragraph break,
    // joining "three" and "four".
    QTest::keyClick(chain[1], Qt::Key_Backspace);
    EXPECT_EQ(ChainText(chain), QStringLiteral("one\ntwo\nthreefour"));
}

} // namespace
