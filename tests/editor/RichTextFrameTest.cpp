// Text frames in the editor's windows: typing flows through a chain across the
// pages, Ctrl+Delete deletes the edited frame, and printing gives the lines the
// screen shows.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/controls/FocusTextControl.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/app/ObjectKinds.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/Format.h"
#include "tests/carddoc/objects/RichTextObjectTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QToolBar>

namespace brevanto {
namespace {

// Every test starts with the main form shown and active, and one document window whose card gets
// an extra page. Frames can then sit on pages 0 and 1, and key presses reach the focused control.
class RichTextFrameTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        RegisterObjectKinds();
        TMainForm& main = Start();
        // A failed ASSERT ends SetUp at once and leaves Window null. The tests need an active
        // window because they check and use keyboard focus.
        ASSERT_TRUE(ShowActive(&main));
        Window = &AddWindow(TCardLayout::BifoldVertical);
        Window->Card()->Add(std::make_unique<TCardPage>(TCardLayout::BifoldVertical));
        Window->Card()->LayoutPages();
    }

    // Builds a frame with the given bounds on the first panel of a page. The panel owns it, and
    // the returned reference lasts only as long as the panel keeps the object.
    TRichTextObject& AddFrame(int32_t page, const TRect& bounds) {
        auto frame = std::make_unique<TRichTextObject>(false, false, false);
        frame->SetBounds(bounds);
        // Taken before the move, because frame is empty after it.
        TRichTextObject& added = *frame;
        Window->Card()->GetPage(page)->GetPanel(0)->AddObject(std::move(frame));
        return added;
    }

    // Types text key by key into whichever control has the focus.
    static void Type(const QString& text) {
        // The focused widget is fetched again for every character, since overflow moves the focus
        // to the next frame of the chain partway through the text. Characters outside Latin-1
        // would be sent as 0.
        for (QChar c : text) {
            QWidget* focused = QApplication::focusWidget();
            // A fatal assert here returns only from Type, not from the calling test.
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, c.toLatin1());
        }
    }

    static void RunPostedEvents() {
        // processEvents does not deliver DeferredDelete events, so these are sent first to free
        // objects passed to deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    TCardForm* Window = nullptr;
};

// Long enough to overflow the short first frame of the flow test.
QString Sentence() {
    return QStringLiteral("We would be delighted if you could join us for the summer party in the garden. "
                          "Bring your family and friends, there will be music and dancing until late.");
}

TEST_F(RichTextFrameTest, TypedTextFlowsIntoAFrameOnAnotherPageAndBackWhenDeleted) {
    TRichTextObject& a = AddFrame(0, TRect{50, 50, 300, 110});
    TRichTextObject& b = AddFrame(1, TRect{50, 50, 300, 400});
    LinkChain({&a, &b});
    Window->SelectSingle(&a);
    ASSERT_TRUE(a.GetTextControl()->hasFocus());
    EXPECT_TRUE(Form->RulerBar->isVisible());

    Type(Sentence());
    // The two frames together hold the sentence exactly once, so nothing is lost or repeated at
    // the break.
    EXPECT_EQ(a.GetTextControl()->Text() + b.GetTextControl()->Text(), Sentence());
    EXPECT_FALSE(b.GetTextControl()->Text().isEmpty()) << "the text flowed on";
    EXPECT_EQ(Window->CurrentPage(), 1) << "the window followed the caret";
    EXPECT_TRUE(b.GetTextControl()->hasFocus());
    EXPECT_TRUE(b.GetTextControl()->geometry().left() >= 0) << "the frame of the page shown is in sight";

    // Back to the first frame: its text goes, and the rest flows back.
    const QString first = a.GetTextControl()->Text();
    // Focusing a control on page 0 makes the window show that page again.
    a.GetTextControl()->setFocus();
    EXPECT_EQ(Window->CurrentPage(), 0);
    ASSERT_TRUE(a.GetTextControl()->hasFocus());
    // Deleting from the start once per character that a held removes all of a's own text. If a
    // held 40 characters, it must then hold Sentence().mid(40), which can only happen if b's text
    // flowed back, leaving b empty.
    a.GetTextControl()->SetSelStart(0);
    for (int i = 0; i < first.size(); ++i)
        QTest::keyClick(a.GetTextControl(), Qt::Key_Delete);
    EXPECT_EQ(a.GetTextControl()->Text(), Sentence().mid(first.size()));
    EXPECT_TRUE(b.GetTextControl()->Text().isEmpty());
}

TEST_F(RichTextFrameTest, CtrlDeleteDeletesTheEditedFrameAfterItsKeyHandler) {
    TRichTextObject& a = AddFrame(0, TRect{50, 50, 300, 200});
    TRichTextObject& b = AddFrame(1, TRect{50, 50, 300, 200});
    LinkChain({&a, &b});
    Window->SelectSingle(&a);
    // Cleared first, so that Modified() afterwards proves the deletion marked the card.
    Window->Card()->SetModified(false);
    // A QPointer turns null when its control is destroyed, so it shows exactly when the deferred
    // deletion happens.
    QPointer<TFocusTextControl> control = a.GetTextControl();
    QTest::keyClick(control, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_FALSE(control.isNull()) << "freed inside its key handler";
    RunPostedEvents();
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(Window->Card()->GetPage(0)->GetPanel(0)->Count(), 0);
    EXPECT_EQ(b.Prev(), nullptr);
    EXPECT_TRUE(Window->Card()->Modified());
    EXPECT_FALSE(Form->RulerBar->isVisible());
}

TEST_F(RichTextFrameTest, TheWindowsZoomChangesTheControlsScaleNotItsLines) {
    TRichTextObject& a = AddFrame(0, TRect{50, 50, 300, 300});
    a.GetTextControl()->SetText(LongText());
    Window->SelectSingle(&a);
    // Taken at the window's starting zoom; every zoom step must give the same line breaks.
    const QStringList lines = a.GetTextControl()->PageLines();
    for (size_t index = 0; index < ZoomSteps.size(); ++index) {
        SCOPED_TRACE(ZoomSteps[index]);
        Window->SetZoomIndex(int(index));
        EXPECT_EQ(a.GetTextControl()->ZoomFactor(), ZoomSteps[index]);
        EXPECT_EQ(a.GetTextControl()->PageLines(), lines);
        EXPECT_TRUE(a.IsControlVisible());
    }
}

// The file holds two frame records: the first with content in another format, the second in the
// program's own form. Exactly one message naming the file must appear, and the item at index 1
// still shows its text.
TEST_F(RichTextFrameTest, OpeningADocumentWithTextOfAnotherProgramSaysSoAndOpensTheRest) {
    RegisterRecordTestClasses();
    TRichTextRecord foreign;
    foreign.Content = QByteArray("{\\rtf1 elsewhere}");
    TRichTextRecord ours;
    ours.Content = ContentImageOf(QStringLiteral("<p>Ours</p>"));
    const QString file = Dir.WriteFile(QStringLiteral("Invitation.DTP"), RichTextCardBytes({foreign, ours}));
    TCard* card = Form->OpenDocument(file);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], Format(SForeignFrameContent, {QStringLiteral("Invitation.DTP")}));
    EXPECT_EQ(card->GetPage(0)->GetPanel(0)->GetItem(1)->DisplayText(), QStringLiteral("Ours"));
}

TEST_F(RichTextFrameTest, TheTextToolMakesAFrameWithTheTextDefaults) {
    // Set before the object is made, so the frame can only be transparent by reading the form's
    // defaults.
    Form->Defaults().Text.Transparent = true;
    const TObjectClass* kind = ObjectClassOf(tmText);
    ASSERT_NE(kind, nullptr);
    std::unique_ptr<TCardObject> made = kind->CreateDefault();
    auto* frame = dynamic_cast<TRichTextObject*>(made.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->Transparent());
    EXPECT_NE(Form->ToolAction(tmText), nullptr);
}

class RichTextPrintTest : public CardPrintTest {};

TEST_F(RichTextPrintTest, ThePrintedFrameHasTheLinesTheScreenShows) {
    const QString folder = InstallPdfPrinter();
    std::unique_ptr<TCard> card = MakeCard(TCardLayout::CertificateLandscape, 1);
    auto frame = std::make_unique<TRichTextObject>(false, false, false);
    frame->SetBounds(TRect{100, 100, 350, 500});
    TRichTextObject& added = *frame;
    card->GetPage(0)->GetPanel(0)->AddObject(std::move(frame));
    added.GetTextControl()->SetText(LongText());
    // Read before printing, so the PDF is compared with the lines the control laid out on screen.
    const QStringList shown = added.GetTextControl()->PageLines();
    Print(*card);
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")});
    // One print run must produce one PDF file in the printer's folder.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfTextLines(QDir(folder).filePath(files[0])), SimplifiedLines(shown));
}

} // namespace
} // namespace brevanto
