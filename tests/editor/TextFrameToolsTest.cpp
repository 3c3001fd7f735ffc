// The editor's part in editing text frames (TTextFrameTools) over the card
// model's frames and a fake main window: the ruler and button bar follow the
// chain shown, dictation stops when editing ends, the link tool lets go of a
// frame that goes, and Ctrl+Delete runs the delete command after the key.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/controls/FocusTextControl.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/document/TextFrameTools.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "platform/richtext/TXButtonBar.h"
#include "platform/richtext/TXRuler.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/carddoc/objects/RichTextObjectTestSupport.h"

#include <QApplication>
#include <QTest>

namespace brevanto {
namespace {

class TextFrameToolsTest : public CardRecordTest {
protected:
    void SetUp() override {
        CardRecordTest::SetUp();
        SetTextFrameEditing(&Tools);
        Card = std::make_unique<TCard>(TCardLayout::BifoldVertical, 0);
        Card->Add(std::make_unique<TCardPage>(TCardLayout::BifoldVertical));
        Card->LayoutPages();
    }
    void TearDown() override {
        Card.reset();
        SetTextFrameEditing(nullptr);
        CardRecordTest::TearDown();
    }

    // A frame added to the panel of the page.
    TRichTextObject& AddFrame(int32_t page, int32_t panel, const TRect& bounds) {
        auto frame = std::make_unique<TRichTextObject>(false, false, false);
        frame->SetBounds(bounds);
        TRichTextObject& added = *frame;
        Card->GetPage(page)->GetPanel(panel)->AddObject(std::move(frame));
        return added;
    }

    // Shows the card in a window whose page canvas the frames' controls sit on;
    // with active, the canvas is a shown, active window, so that they take the
    // focus.
    void ShowCard(bool active = false) {
        Main.Show(Card.get()).Canvas = &Canvas;
        if (!active)
            return;
        Canvas.resize(800, 600);
        Canvas.show();
        Canvas.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Canvas));
    }

    TTextFrameTools Tools;
    // Before the card: the frames' controls go before their canvas.
    TZoomableCanvas Canvas;
    std::unique_ptr<TCard> Card;
};

TEST_F(TextFrameToolsTest, ShowingOneFrameShowsAndLinksTheWholeChainAndHidingUnlinksIt) {
    ShowCard();
    TTXRuler ruler;
    TTXButtonBar bar;
    Main.Ruler = &ruler;
    Main.ButtonBar = &bar;
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 100, 100});
    TRichTextObject& b = AddFrame(0, 1, TRect{0, 0, 100, 100});
    TRichTextObject& c = AddFrame(1, 0, TRect{0, 0, 100, 100});
    LinkChain({&a, &b, &c});

    b.SetSelected(ssOnly);
    for (TRichTextObject* frame : {&a, &b, &c})
        EXPECT_TRUE(frame->IsControlVisible());
    EXPECT_EQ(a.GetTextControl()->NextWindow(), b.GetTextControl());
    EXPECT_EQ(b.GetTextControl()->NextWindow(), c.GetTextControl());
    EXPECT_EQ(ruler.Control(), b.GetTextControl());
    EXPECT_EQ(bar.Control(), b.GetTextControl());
    EXPECT_EQ(Main.TextButtonsEnabled, std::vector<bool>{true});

    b.SetSelected(ssNotSelected);
    for (TRichTextObject* frame : {&a, &b, &c}) {
        EXPECT_FALSE(frame->IsControlVisible());
        EXPECT_EQ(frame->GetTextControl()->NextWindow(), nullptr);
    }
    EXPECT_EQ(ruler.Control(), nullptr);
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_EQ(Main.TextButtonsEnabled, (std::vector<bool>{true, false}));
}

TEST_F(TextFrameToolsTest, DeletingTheMiddleFrameJoinsItsNeighbours) {
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 100, 100});
    TRichTextObject& b = AddFrame(0, 1, TRect{0, 0, 100, 100});
    TRichTextObject& c = AddFrame(1, 0, TRect{0, 0, 100, 100});
    LinkChain({&a, &b, &c});
    Main.PendingLinkSource = &b;
    Main.Tool = 13;
    Card->GetPage(0)->GetPanel(1)->DeleteObject(0);
    EXPECT_EQ(a.Next(), &c);
    EXPECT_EQ(c.Prev(), &a);
    EXPECT_EQ(Main.PendingLinkSource, nullptr);
    EXPECT_EQ(Main.Tool, 0);
}

TEST_F(TextFrameToolsTest, CtrlDeleteDeletesTheSelectionOnceTheKeyIsHandled) {
    ShowCard(true);
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 200, 100});
    a.SetSelected(ssOnly);
    TCardPanel* panel = Card->GetPage(0)->GetPanel(0);
    bool deletedDuringKey = false;
    Main.OnDeleteSelectedObjects = [&] { panel->DeleteObject(0); };
    TFocusTextControl* control = a.GetTextControl();
    control->SetText(QStringLiteral("abc"));
    control->SetSelStart(1);
    QTest::keyClick(control, Qt::Key_Delete, Qt::ControlModifier);
    deletedDuringKey = panel->Count() == 0;
    EXPECT_FALSE(deletedDuringKey) << "the frame was freed inside its key handler";
    EXPECT_EQ(control->Text(), QStringLiteral("abc")) << "the key deletes no text";
    QCoreApplication::processEvents();
    EXPECT_EQ(Main.DeleteCommands, 1);
    EXPECT_EQ(panel->Count(), 0);
}

TEST_F(TextFrameToolsTest, DictationStopsWhenTheFrameIsLeftNotWhenTheZoomChanges) {
    ShowCard();
    TRichTextObject& a = AddFrame(0, 0, TRect{0, 0, 200, 100});
    a.SetSelected(ssOnly);
    Main.Dictating = true;
    for (int zoom : {50, 200, 100})
        a.SetZoom(zoom);
    EXPECT_EQ(Main.DictationStops, 0);
    EXPECT_TRUE(a.IsControlVisible());
    a.SetSelected(ssNotSelected);
    EXPECT_EQ(Main.DictationStops, 1);
}

} // namespace
} // namespace brevanto
