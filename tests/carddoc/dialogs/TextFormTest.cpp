/*
 * Tests the text object properties form, opened by a rich text frame's EditProperties. The fixture
 * builds a card holding one frame on the first panel, clears its modified flag and shows the card
 * in Main before each test. Each test passes WhenFormShown two callbacks: the first reads or sets
 * the centering, transparency and Default boxes, and the second clicks OK or Cancel. The tests
 * then check the frame, the card's modified flag, the repaints and the defaults for new frames.
 */
#include "carddoc/CardPanel.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/dialogs/TextForm.h"
#include "carddoc/objects/RichTextObject.h"
#include "foundation/dialogs/StdBtns.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <QCheckBox>

namespace {

class TextFormTest : public CardModelTest {
protected:
    void SetUp() override {
        CardModelTest::SetUp();
        RegisterPropertiesDialogs();
        Card = std::make_unique<TCard>(TCardLayout::CertificateLandscape, 0);
        auto frame = std::make_unique<TRichTextObject>(true, false, false);
        frame->SetBounds(TRect{10, 10, 200, 100});
        Frame = frame.get();
        Card->GetPage(0)->GetPanel(0)->AddObject(std::move(frame));
        // Clearing the flag after AddObject lets the tests tell whether the form's button marked
        // the card modified. CancelChangesNothing depends on this.
        Card->SetModified(false);
        Main.Show(Card.get());
    }

    std::unique_ptr<TCard> Card;
    // Not owning: the panel owns the frame after the move, so this pointer is valid only while
    // Card lives.
    TRichTextObject* Frame = nullptr;
};

TEST_F(TextFormTest, OkAppliesTheBoxesAndRepaintsTheFrame) {
    WhenFormShown<TTextForm>(
        [](TTextForm& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Text Object Properties"));
            EXPECT_EQ(form.HelpContext(), 10038);
            EXPECT_TRUE(form.CCenterH->isChecked());
            EXPECT_FALSE(form.CTransparent->isChecked());
            form.CCenterH->setChecked(false);
            form.CCenterV->setChecked(true);
            form.CTransparent->setChecked(true);
        },
        [](TTextForm& form) { form.BOK->click(); });
    // EditProperties returns true because OK closed the form.
    EXPECT_TRUE(Frame->EditProperties());
    EXPECT_FALSE(Frame->CenterH);
    EXPECT_TRUE(Frame->CenterV);
    EXPECT_TRUE(Frame->Transparent());
    EXPECT_TRUE(Card->Modified());
    // The first form in Main records two invalidations after OK.
    EXPECT_EQ(Main.Forms.front()->Invalidated.size(), 2u);
    EXPECT_FALSE(Main.ObjectDefaults.Text.Transparent) << "without Default the defaults stay";
}

TEST_F(TextFormTest, DefaultStoresTheBoxesAsTheDefaultsOfNewFrames) {
    WhenFormShown<TTextForm>(
        [](TTextForm& form) {
            form.CTransparent->setChecked(true);
            form.CDefault->setChecked(true);
        },
        [](TTextForm& form) { form.BOK->click(); });
    EXPECT_TRUE(Frame->EditProperties());
    // CenterHorizontally is true because the form opened with CCenterH checked and the test left
    // it alone. CenterVertically stays false because CCenterV was never ticked.
    EXPECT_TRUE(Main.ObjectDefaults.Text.CenterHorizontally);
    EXPECT_FALSE(Main.ObjectDefaults.Text.CenterVertically);
    EXPECT_TRUE(Main.ObjectDefaults.Text.Transparent);
}

TEST_F(TextFormTest, CancelChangesNothing) {
    WhenFormShown<TTextForm>([](TTextForm& form) { form.CTransparent->setChecked(true); },
                             [](TTextForm& form) { form.BCancel->click(); });
    // With Cancel, EditProperties returns false and the ticked Transparent box is dropped.
    EXPECT_FALSE(Frame->EditProperties());
    EXPECT_FALSE(Frame->Transparent());
    EXPECT_FALSE(Card->Modified());
}

} // namespace
