/*
 * Tests the rich text frame object: its record across versions, content it cannot read, damaged
 * sizes, links between frames and broken cycles, text flowing along a shown chain, focus and
 * editing, copies, defaults, the spelling walk, and reading, drawing, printing and saving with no
 * widget made. The fixture lays out a bifold card with a second page added. AddFrame puts frames
 * on a page's panel and returns a reference to the frame the card now owns. ShowCard shows the
 * card through Main and points it at the fixture canvas; with active it also shows and activates
 * that canvas, so that the frames' controls can take real focus.
 */
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "carddoc/SpellWalk.h"
#include "carddoc/controls/FocusTextControl.h"
#include "carddoc/objects/RichTextObject.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/richtext/ContentImage.h"
#include "platform/richtext/TXButtonBar.h"
#include "platform/richtext/TXRuler.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/carddoc/objects/RichTextObjectTestSupport.h"

#include <QApplication>
#include <QTest>

namespace {

class RichTextObjectTest : public CardRecordTest {
protected:
    void SetUp() override {
        CardRecordTest::SetUp();
        Card = std::make_unique<TCard>(TCardLayout::BifoldVertical, 0);
        Card->Add(std::make_unique<TCardPage>(TCardLayout::BifoldVertical));
        Card->LayoutPages();
    }

    // A frame added to the panel of the page.
    TRichTextObject& AddFrame(int32_t page, int32_t panel, const TRect& bounds, bool transparent = false) {
        // The third argument is the frame's transparency, the flag Transparent() later reports.
        auto frame = std::make_unique<TRichTextObject>(false, false, transparent);
        frame->SetBounds(bounds);
        TRichTextObject& added = *frame;
        // Ownership moves to the panel; the returned reference stays valid for as long as Card
        // keeps the frame.
        Card->GetPage(page)->GetPanel(panel)->AddObject(std::move(frame));
        return added;
    }

    // Shows the card in a window whose page canvas the frames' controls sit on;
    // with active, the canvas is a shown, active window, so that they take the
    // focus.
    void ShowCard(bool active = false) {
        // Main.Show returns the window entry whose Canvas the frames' controls sit on. Without
        // active the canvas is never shown, which is enough for tests that need no real focus.
        Main.Show(Card.get()).Canvas = &Canvas;
        if (!active)
            return;
        Canvas.resize(800, 600);
        Canvas.show();
        Canvas.activateWindow();
        // The focus tests depend on a window that is truly active, so the assertion stops the test
        // here rather than letting the later focus checks fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Canvas));
    }

    // Before the card: the frames' controls go before their canvas.
    TZoomableCanvas Canvas;
    std::unique_ptr<TCard> Card;
};

// Round-trips a chain across two pages, with one frame opaque and one transparent, and a 20-point
// run at the start of the first frame's text.
TEST_F(RichTextObjectTest, AFrameStoresItsTextLinksAndBackgroundAndReadsThemBack) {
    TRichTextObject& a = AddFrame(0, 0, TRect{50, 50, 250, 150});
    TRichTextObject& b = AddFrame(1, 2, TRect{10, 10, 210, 310}, true);
    LinkChain({&a, &b});
    a.GetTextControl()->SetText(QStringLiteral("Dear friend,\nsee you soon."));
    // Only the first four characters, "Dear", are selected when the size is set. After reopening,
    // the caret placed at 1 inside them reads the size back.
    a.GetTextControl()->SetSelStart(0);
    a.GetTextControl()->SetSelLength(4);
    a.GetTextControl()->SetFontSize(20);

    // RoundTrip saves and loads the card. The links must come back as pointers between the
    // reloaded frames, not to the original ones.
    std::unique_ptr<TCard> again = RoundTrip(*Card);
    auto* a2 = dynamic_cast<TRichTextObject*>(again->GetPage(0)->GetPanel(0)->GetItem(0));
    auto* b2 = dynamic_cast<TRichTextObject*>(again->GetPage(1)->GetPanel(2)->GetItem(0));
    ASSERT_TRUE(a2 && b2);
    EXPECT_EQ(a2->Bounds(), a.Bounds());
    EXPECT_EQ(a2->Next(), b2);
    EXPECT_EQ(b2->Prev(), a2);
    EXPECT_FALSE(a2->Transparent());
    EXPECT_TRUE(b2->Transparent());
    EXPECT_EQ(a2->DisplayText(), QStringLiteral("Dear friend,\nsee you soon."));
    // Never shown: written back from the image read, byte for byte.
    EXPECT_EQ(a2->ContentImage(), a.ContentImage());
    // Saving the reloaded card must give the same bytes as saving the original, so a round trip
    // neither loses nor adds anything.
    EXPECT_EQ(SaveCardBytes(*again), SaveCardBytes(*Card));
    a2->GetTextControl()->SetSelStart(1);
    EXPECT_EQ(a2->GetTextControl()->FontSize(), 20);
}

// Records of every version, as written by hand.
struct TVersionCase {
    uint16_t Version;
    bool Transparent;
};

// InsertText, called through the TCardObject reference, reaches the frame's text and replaces the
// selection "friend" (start 5, length 6).
TEST_F(RichTextObjectTest, DictatedTextReplacesTheSelection) {
    TRichTextObject& frame = AddFrame(0, 0, TRect{50, 50, 250, 150});
    frame.GetTextControl()->SetText(QStringLiteral("Dear friend"));
    frame.GetTextControl()->SetSelStart(5);
    frame.GetTextControl()->SetSelLength(6);
    TCardObject& asObject = frame;
    EXPECT_TRUE(asObject.InsertText(QStringLiteral("reader")));
    EXPECT_EQ(frame.GetTextControl()->PlainText(), QStringLiteral("Dear reader"));
}

// Writes a one-frame card with each record version: versions 0 and 1 opaque, version 2
// transparent. Each must read back its text, transparency and bounds, with no message.
TEST_F(RichTextObjectTest, RecordsOfEveryVersionAreRead) {
    const QByteArray image = ContentImageOf(QStringLiteral("<p>Hello</p>"));
    for (const TVersionCase& c : {TVersionCase{0, false}, TVersionCase{1, false}, TVersionCase{2, true}}) {
        SCOPED_TRACE(c.Version);
        TRichTextRecord record;
        record.Version = c.Version;
        record.Content = image;
        record.Transparent = c.Transparent;
        std::unique_ptr<TCard> card = LoadCardBytes(RichTextCardBytes({record}));
        auto* frame = dynamic_cast<TRichTextObject*>(card->GetPage(0)->GetPanel(0)->GetItem(0));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->Transparent(), c.Transparent);
        EXPECT_EQ(frame->DisplayText(), QStringLiteral("Hello"));
        EXPECT_EQ(frame->Bounds(), (TRect{10, 20, 210, 120}));
        EXPECT_TRUE(LastReport.Messages.isEmpty());
    }
}

// Two contents the frame cannot show: text of another program (33 bytes, the literal's full
// length) and a valid content image cut to its first 20 bytes. Either way the frame loads empty,
// one message names the card file, the next frame still reads, and the bytes are kept.
TEST_F(RichTextObjectTest, ContentOfAnotherProgramLeavesTheFrameEmptyAndIsWrittenBackUnchanged) {
    const QByteArray foreign("{\\rtf1\\ansi Hello from elsewhere}", 33);
    const QByteArray damaged = ContentImageOf(QStringLiteral("<p>Hello</p>")).left(20);
    for (const QByteArray& content : {foreign, damaged}) {
        TRichTextRecord first;
        first.Content = content;
        TRichTextRecord second;
        second.Content = ContentImageOf(QStringLiteral("<p>Still here</p>"));
        std::unique_ptr<TCard> card = LoadCardBytes(RichTextCardBytes({first, second}), QStringLiteral("Party.dtp"));
        auto* frame = dynamic_cast<TRichTextObject*>(card->GetPage(0)->GetPanel(0)->GetItem(0));
        auto* other = dynamic_cast<TRichTextObject*>(card->GetPage(0)->GetPanel(0)->GetItem(1));
        ASSERT_TRUE(frame && other);
        ASSERT_EQ(LastReport.Messages.size(), 1);
        EXPECT_TRUE(LastReport.Messages[0].contains(QStringLiteral("Party.dtp"))) << LastReport.Messages[0].toStdString();
        EXPECT_TRUE(frame->KeepsUnreadableContent());
        EXPECT_EQ(frame->GetTextControl()->Text(), QString());
        EXPECT_EQ(other->GetTextControl()->Text(), QStringLiteral("Still here"));
        // Shown (its control made) and saved: the bytes go back as they came.
        std::unique_ptr<TCard> again = RoundTrip(*card);
        auto* saved = dynamic_cast<TRichTextObject*>(again->GetPage(0)->GetPanel(0)->GetItem(0));
        EXPECT_EQ(saved->ContentImage(), content);
        // Text typed in replaces them.
        frame->GetTextControl()->SetSelText(QStringLiteral("New"));
        // Decoding the new content image finds the typed text, so it has taken the place of the
        // kept bytes.
        EXPECT_EQ(TContentImage::Decode(frame->ContentImage()).Html.contains(QStringLiteral("New")), true);
    }
}

TEST_F(RichTextObjectTest, AContentSizeThatDiffersFromItsBlockIsADamagedFile) {
    const QByteArray image = ContentImageOf(QStringLiteral("<p>Hello</p>"));
    // Sizes one over and one under the real block, zero, negative and the int32 maximum; each of
    // them must make the card a damaged file.
    for (int32_t size : {int32_t(image.size()) + 1, int32_t(image.size()) - 1, 0, -1, 0x7fffffff}) {
        SCOPED_TRACE(size);
        TRichTextRecord record;
        record.Content = image;
        record.ContentSize = size;
        ExpectDamaged(RichTextCardBytes({record}));
    }
}

// Loading breaks a cycle at the link back to its start, so 0 -> 1 -> 2 remains with 2's next and
// 0's previous cleared. Frame 3's links to itself go on both sides.
TEST_F(RichTextObjectTest, CircularLinksOfTheFramesOwnRecordsAreBrokenOnLoad) {
    // A card of the first format keeps the links only in the frames' records:
    // 0 -> 1 -> 2 -> 0, and 3 names itself on both sides.
    std::vector<TRichTextRecord> records(4);
    for (int i = 0; i < 3; ++i) {
        records[i].Next = (i + 1) % 3;
        records[i].Prev = (i + 2) % 3;
    }
    records[3].Next = records[3].Prev = 3;
    std::unique_ptr<TCard> card = LoadCardBytes(RichTextCardBytes(records, 2));
    std::vector<TRichTextObject*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(dynamic_cast<TRichTextObject*>(card->GetPage(0)->GetPanel(0)->GetItem(i)));
    EXPECT_EQ(frames[0]->ChainMembers(), (std::vector<TRichTextObject*>{frames[0], frames[1], frames[2]}));
    EXPECT_EQ(frames[2]->Next(), nullptr);
    EXPECT_EQ(frames[0]->Prev(), nullptr);
    EXPECT_EQ(frames[3]->Next(), nullptr);
    EXPECT_EQ(frames[3]->Prev(), nullptr);
    // Showing the chain ends.
    Main.Show(card.get());
    frames[1]->SetActive(true);
    EXPECT_EQ(frames[0]->GetTextControl()->NextWindow(), frames[1]->GetTextControl());
    frames[1]->SetActive(false);
}

// Two frames whose four link entries in the card's own link block form a cycle. Unlike a cycle in
// the frames' records, this must fail the load.
TEST_F(RichTextObjectTest, ACircularChainInTheCardsLinksIsADamagedFile) {
    std::vector<TRichTextRecord> records(2);
    TCardSpec spec = RichTextCardSpec(records, 9);
    spec.FrameLinks = FrameLinkBytes(0, 0, 1) + FrameLinkBytes(0, 0, 1) + FrameLinkBytes(0, 0, 0) +
                      FrameLinkBytes(0, 0, 0);
    ExpectDamaged(CardFileBytes(spec));
}

// Frame a is only 60 high, far too small for LongText, so setting its text while it is selected
// must spill the rest into b. The two texts joined must equal LongText exactly.
TEST_F(RichTextObjectTest, TextFlowsOnIntoTheNextFrameAndBackWhileTheChainIsShown) {
    ShowCard();
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 150, 60});
    TRichTextObject& b = AddFrame(1, 0, TRect{0, 0, 150, 200});
    LinkChain({&a, &b});
    a.SetSelected(ssOnly);
    a.GetTextControl()->SetText(LongText());
    EXPECT_FALSE(b.GetTextControl()->Text().isEmpty());
    EXPECT_EQ(a.GetTextControl()->Text() + b.GetTextControl()->Text(), LongText());
    // Deleting the first frame's text takes the rest back into it.
    const QString first = a.GetTextControl()->Text();
    a.GetTextControl()->SetSelStart(0);
    a.GetTextControl()->SetSelLength(int32_t(first.size()));
    a.GetTextControl()->SetSelText(QString());
    EXPECT_EQ(a.GetTextControl()->Text() + b.GetTextControl()->Text(), LongText().mid(first.size()));
    EXPECT_GT(a.GetTextControl()->Text().size(), first.size() / 2);
    a.SetSelected(ssNotSelected);
}

// The Delete key must reach the text control and remove the character after the caret at 1 ("abc"
// to "ac") without reaching the window's delete command, whose count stays at zero.
TEST_F(RichTextObjectTest, DeleteAloneDeletesText) {
    ShowCard();
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 200, 100});
    a.SetSelected(ssOnly);
    a.GetTextControl()->SetText(QStringLiteral("abc"));
    a.GetTextControl()->SetSelStart(1);
    QTest::keyClick(a.GetTextControl(), Qt::Key_Delete);
    // Lets queued events run before the text is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(a.GetTextControl()->Text(), QStringLiteral("ac"));
    EXPECT_EQ(Main.DeleteCommands, 0);
}

// Three linked frames, with text only in the first. BeginEdit on the last must put the focus in a,
// where the chain's text ends, and a click into the empty follower c leaves it there.
TEST_F(RichTextObjectTest, EditingStartsWhereTheChainsTextEndsAndClicksIntoEmptyFollowersAreIgnored) {
    ShowCard(true);
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 200, 100});
    TRichTextObject& b = AddFrame(0, 0, TRect{0, 120, 200, 220});
    TRichTextObject& c = AddFrame(0, 0, TRect{0, 240, 200, 340});
    LinkChain({&a, &b, &c});
    c.SetSelected(ssOnly);
    a.GetTextControl()->SetText(QStringLiteral("Hello"));
    c.BeginEdit();
    EXPECT_TRUE(a.GetTextControl()->hasFocus());
    c.GetTextControl()->SetSelStart(0);
    QTest::mouseClick(c.GetTextControl(), Qt::LeftButton);
    EXPECT_TRUE(a.GetTextControl()->hasFocus());
    c.SetSelected(ssNotSelected);
}

// Frames on pages 0 and 1, with only page 0's panel marked shown. Selecting a makes b's control
// visible but places it left of the canvas. Moving the focus into b asks the window once to go to
// page 1, show the panel and clear the selection; the fake window never shows it, and the counts
// prove the request is not repeated.
TEST_F(RichTextObjectTest, TheWindowFollowsTheFocusIntoAFrameOfAnotherPanelOnceAndNoMore) {
    ShowCard(true);
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 200, 100});
    TRichTextObject& b = AddFrame(1, 0, TRect{0, 0, 200, 100});
    LinkChain({&a, &b});
    Card->GetPage(0)->GetPanel(0)->Shown = true;
    a.SetSelected(ssOnly);
    EXPECT_TRUE(b.IsControlVisible());
    EXPECT_LT(b.Control()->geometry().right(), 0) << "a frame of a panel not shown is out of sight";
    EXPECT_GE(a.Control()->geometry().left(), 0);
    a.GetTextControl()->setFocus();
    // The caret goes on into the second frame. The fake window never shows its
    // panel: the window is asked once and the handling ends.
    b.GetTextControl()->setFocus();
    const FakeCardForm& form = *Main.Forms.front();
    EXPECT_EQ(Main.PagesGoneTo, std::vector<int>{1});
    EXPECT_EQ(form.ShownPanels, 1u);
    EXPECT_EQ(form.SelectionClears, 1);
    // Back in the first frame, whose panel is shown, the window stays.
    a.GetTextControl()->setFocus();
    // Focus back in a, whose panel is shown, goes to no other page.
    EXPECT_EQ(Main.PagesGoneTo, std::vector<int>{1});
    a.SetSelected(ssNotSelected);
}

// InsertText with a font name and size into an empty frame. Selecting all nine characters of
// "Greetings" must report that font and size.
TEST_F(RichTextObjectTest, InsertedTextTakesTheFontGiven) {
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 200, 100});
    a.InsertText(QStringLiteral("Greetings"), QStringLiteral("Times New Roman"), 18);
    TFocusTextControl* control = a.GetTextControl();
    EXPECT_EQ(control->Text(), QStringLiteral("Greetings"));
    control->SetSelStart(0);
    control->SetSelLength(9);
    EXPECT_EQ(control->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(control->FontSize(), 18);
}

// A transparent frame linked to another is copied with AssignTo. The text, transparency and bounds
// go along, but the copy has no next frame.
TEST_F(RichTextObjectTest, ACopyHasTheTextButIsAChainOfItsOwn) {
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 200, 100}, true);
    TRichTextObject& b = AddFrame(0, 1, TRect{0, 0, 200, 100});
    LinkChain({&a, &b});
    a.GetTextControl()->SetText(QStringLiteral("copied"));
    TRichTextObject copy(false, false, false);
    a.AssignTo(copy);
    EXPECT_EQ(copy.DisplayText(), QStringLiteral("copied"));
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.Next(), nullptr);
    EXPECT_EQ(copy.Bounds(), a.Bounds());
}

// As the checks show, the three text defaults give horizontal centring, vertical centring and
// transparency. CreateDefault on any frame builds a new one from them, and that frame must report
// that it has text.
TEST_F(RichTextObjectTest, NewFramesTakeTheTextDefaults) {
    Main.ObjectDefaults.Text = TTextDefaults{true, false, true};
    std::unique_ptr<TCardObject> made = TRichTextObject(false, false, false).CreateDefault();
    auto* frame = dynamic_cast<TRichTextObject*>(made.get());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->CenterH);
    EXPECT_FALSE(frame->CenterV);
    EXPECT_TRUE(frame->Transparent());
    EXPECT_EQ(frame->GetTypeName(), QStringLiteral("Text"));
    EXPECT_TRUE(frame->HasText());
}

// Walks over "Teh <cat> sat". The first word is replaced; the next word is "cat", because angle
// brackets mark no placeholder in a frame; SpellShowWord selects it. After SpellEnd the text holds
// the replacement and the walk's SkipPlaceholders is set.
TEST_F(RichTextObjectTest, TheSpellingWalkSelectsAndReplacesWordsOfTheText) {
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 300, 100});
    a.GetTextControl()->SetText(QStringLiteral("Teh <cat> sat"));
    TSpellWalk walk;
    QString word;
    a.SpellBegin(walk, word);
    EXPECT_EQ(word, QStringLiteral("Teh"));
    a.SpellReplaceWord(walk, QStringLiteral("The"));
    a.SpellNextWord(walk, word);
    EXPECT_EQ(word, QStringLiteral("cat")) << "a frame has no placeholders";
    a.SpellShowWord();
    EXPECT_EQ(a.GetTextControl()->SelText(), QStringLiteral("cat"));
    a.SpellEnd(walk);
    EXPECT_EQ(a.GetTextControl()->Text(), QStringLiteral("The <cat> sat"));
    EXPECT_TRUE(walk.SkipPlaceholders);
}

// For each way the control can go, a new canvas is attached and the frame is selected and typed
// into. Then either the frame is deselected, and its control is deleted only once processEvents
// runs, or the canvas is destroyed. Either way the typed text must stay in the frame and survive a
// round trip with no control.
TEST_F(RichTextObjectTest, AnEditStaysInTheFrameWhenItsControlGoesAndAfterSaveAndReopen) {
    // Editing ends as the frame is left, or as the canvas under the control goes.
    for (const bool canvasGoes : {false, true}) {
        SCOPED_TRACE(canvasGoes);
        auto canvas = std::make_unique<TZoomableCanvas>();
        Main.Show(Card.get()).Canvas = canvas.get();
        TRichTextObject& frame = AddFrame(0, 0, TRect{0, 0, 300, 100});
        frame.SetSelected(ssOnly);
        ASSERT_NE(frame.Control(), nullptr);
        frame.GetTextControl()->SetText(QStringLiteral("Typed while edited"));
        if (canvasGoes) {
            canvas.reset();
        } else {
            frame.SetSelected(ssNotSelected);
            // The control goes once the event in hand is handled.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(frame.Control(), nullptr);
        EXPECT_EQ(frame.DisplayText(), QStringLiteral("Typed while edited"));

        std::unique_ptr<TCard> again = RoundTrip(*Card);
        auto* reopened = dynamic_cast<TRichTextObject*>(again->GetPage(0)->GetPanel(0)->GetItem(0));
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->DisplayText(), QStringLiteral("Typed while edited"));
        EXPECT_EQ(reopened->Control(), nullptr);
        // Removes the frame and points the window back at the fixture canvas, so the next round
        // starts with an empty panel and the local canvas can go at the end of the round while
        // nothing refers to it.
        Card->GetPage(0)->GetPanel(0)->DeleteObject(0);
        Main.Show(Card.get()).Canvas = &Canvas;
    }
}

// The frame stays selected while the card is saved, so the record must be built from the live
// control's text.
TEST_F(RichTextObjectTest, SavingWhileEditingTakesTheControlsText) {
    ShowCard();
    TRichTextObject& frame = AddFrame(0, 0, TRect{0, 0, 300, 100});
    frame.SetSelected(ssOnly);
    frame.GetTextControl()->SetText(QStringLiteral("Not yet left"));
    std::unique_ptr<TCard> again = RoundTrip(*Card);
    auto* reopened = dynamic_cast<TRichTextObject*>(again->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->DisplayText(), QStringLiteral("Not yet left"));
    frame.SetSelected(ssNotSelected);
}

TEST_F(RichTextObjectTest, ReadingDrawingPrintingAndSavingAFrameMakesNoWidget) {
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 150, 60});
    TRichTextObject& b = AddFrame(1, 0, TRect{0, 0, 150, 200}, true);
    LinkChain({&a, &b});
    a.SetSelected(ssOnly);
    a.GetTextControl()->SetText(LongText());
    a.SetSelected(ssNotSelected);
    QCoreApplication::processEvents();
    EXPECT_EQ(a.Control(), nullptr);
    EXPECT_EQ(b.Control(), nullptr);
    const QByteArray bytes = SaveCardBytes(*Card);
    Card.reset();
    // Counted after Card.reset, so no widget of the first card is counted.
    const qsizetype widgets = QApplication::allWidgets().size();

    std::unique_ptr<TCard> read = LoadCardBytes(bytes);
    auto* first = dynamic_cast<TRichTextObject*>(read->GetPage(0)->GetPanel(0)->GetItem(0));
    auto* second = dynamic_cast<TRichTextObject*>(read->GetPage(1)->GetPanel(0)->GetItem(0));
    ASSERT_TRUE(first && second);
    QImage screen(400, 400, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QImage printed(1200, 1200, QImage::Format_RGB32);
    printed.fill(Qt::white);
    // Each frame is drawn on the screen image and on a 300 per inch print image; neither drawing
    // may make a control.
    for (TRichTextObject* frame : {first, second}) {
        TCanvas onScreen(screen);
        frame->DrawTo(onScreen, 0, 0, TRenderMode::Screen);
        TCanvas onPrinter(printed, 300);
        frame->DrawTo(onPrinter, 0, 0, TRenderMode::Print);
    }
    EXPECT_FALSE(first->DisplayText()->isEmpty());
    // The second frame holds, from its own record, the text that flowed into it, and the two texts
    // together give LongText.
    EXPECT_FALSE(second->DisplayText()->isEmpty()) << "the text flowed on is kept by the second frame";
    EXPECT_EQ(first->DisplayText().value() + second->DisplayText().value(), LongText());
    EXPECT_EQ(SaveCardBytes(*read), bytes);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(first->Control(), nullptr);
    EXPECT_EQ(second->Control(), nullptr);
}

} // namespace
