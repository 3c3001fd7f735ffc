// The main window's tool commands: spelling, scanning, link properties and mail,
// with the outside libraries replaced by fakes.
#include "editor/tools/ToolsCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "editor/tools/EditCustomDictionaryForm.h"
#include "editor/tools/MailSend.h"
#include "editor/tools/SpellCheck.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/storage/StringTable.h"
#include "platform/spell/SpellWordDialog.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/ToolsTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace brevanto {

DEFINE_STORED_CLASS(TToolsTestObject, TTestCardObject)

namespace {

class ToolsCommandsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // Each call hands out a new TForwardingSpeller over the fixture's one Speller and ignores
        // the widget and both strings. A command may own and destroy its speller, while the
        // counters and lists the tests read (Asked, Added, Opens, Closes) stay on the fake and
        // carry over between runs, as the second spelling run below relies on.
        ToolLibraries().CreateSpeller = [this](QWidget*, const QString&, const QString&) {
            return std::unique_ptr<TSpeller>(new TForwardingSpeller(Speller));
        };
        // Scanning works the same way: each command gets a fresh TForwardingScanner, and the
        // settings and results stay on the fixture's Scanner.
        ToolLibraries().CreateScanner = [this] {
            return std::unique_ptr<TImageScanner>(new TForwardingScanner(Scanner));
        };
        // The scanning tests dynamic_cast panel items to TToolsTestObject, so the picture object
        // class must make that type.
        RegisterObjectClass(tmPicture, TObjectClass{QStringLiteral("Add &Pictures"),
                                                    [] { return std::make_unique<TToolsTestObject>(); }});
    }
    void TearDown() override {
        // The form is destroyed first, while the object class, link editor and tool libraries it
        // was built with are still in place. Then SetUp is undone in reverse order.
        Form.reset();
        UnregisterObjectClass(tmPicture);
        // The link test installs an editor whose lambda captures that test's locals by reference,
        // so it is cleared here rather than left pointing at dead stack variables.
        TToolsCommands::SetLinkPropertiesEditor(nullptr);
        ResetToolLibraries();
        MainFormTest::TearDown();
    }

    // The panel owns the object after the move. The returned pointer stays usable for as long as
    // the card keeps the object.
    TToolsTestObject* AddText(TCardForm& window, int page, int panel, const QString& text) {
        auto obj = std::make_unique<TToolsTestObject>(text);
        TToolsTestObject* added = obj.get();
        window.Card()->GetPage(page)->GetPanel(panel)->AddObject(std::move(obj));
        return added;
    }

    // Both fakes outlive every forwarding wrapper made from them, because they are members of the
    // fixture.
    TFakeSpeller Speller;
    TFakeScanner Scanner;
};

// ---- Spelling ----

TEST_F(ToolsCommandsTest, SpellingWalksEveryTextChangingAddingAndIgnoringWords) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow(TCardLayout::BifoldVertical);
    // The texts go to panels 0 and 1 of page 0, so the bifold layout must give that page at least
    // two panels.
    const int panels = window.Card()->GetPage(0)->Count();
    ASSERT_GE(panels, 2);
    // Standing in for a headline, a text frame, a grid and a form field.
    TToolsTestObject* headline = AddText(window, 0, 0, QStringLiteral("Helo wrld in 2026"));
    TToolsTestObject* frame = AddText(window, 0, 1, QStringLiteral("the wrld of abc123 and XYZZY"));
    TToolsTestObject* grid = AddText(window, 0, 1, QStringLiteral("Brevantoo wrld"));
    TToolsTestObject* field = AddText(window, 0, 1, QStringLiteral("xyzzy Brevantoo"));
    // The second constructor argument false marks an object that is left out of the walk:
    // "Ignored" never shows up in the words asked about below.
    window.Card()->GetPage(0)->GetPanel(0)->AddObject(
        std::make_unique<TToolsTestObject>(QStringLiteral("Ignored"), false));
    // Cleared here so the Modified check at the end can only come from the spelling run.
    window.Card()->SetModified(false);
    // Known words are never asked about. "Hello" and "world" are known, so the replacements are
    // not questioned in turn.
    Speller.Known = {QStringLiteral("the"), QStringLiteral("in"),    QStringLiteral("of"),
                     QStringLiteral("and"), QStringLiteral("Hello"), QStringLiteral("world")};
    Speller.Answers = {{QStringLiteral("Helo"), {20, QStringLiteral("Hello")}},
                       {QStringLiteral("wrld"), {24, QStringLiteral("world")}},
                       {QStringLiteral("Brevantoo"), {21, QStringLiteral("Brevantoo")}},
                       {QStringLiteral("XYZZY"), {23, QStringLiteral("XYZZY")}}};
    // The object asked about is the only selection while its dialog shows.
    QList<int> selected;
    // Runs each time a question shows and records how many objects are selected at that moment.
    Speller.OnDialog = [&] { selected.append(int(window.Selection().Count())); };

    form.Tools()->ASpelling->trigger();

    // A number is never asked about; a word with digits and letters is; a word
    // changed everywhere, added or ignored everywhere is not asked again.
    EXPECT_EQ(Speller.Asked, (QStringList{"Helo", "wrld", "abc123", "XYZZY", "Brevantoo"}));
    EXPECT_EQ(selected, (QList<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(window.Selection().Count(), 0);
    EXPECT_EQ(headline->Words(), "Hello world in 2026");
    EXPECT_EQ(frame->Words(), "the world of abc123 and XYZZY");
    EXPECT_EQ(grid->Words(), "Brevantoo world");
    // The field is left exactly as it was, because none of its words was changed.
    EXPECT_EQ(field->Words(), "xyzzy Brevantoo");
    EXPECT_EQ(Speller.Added, QStringList{"Brevantoo"});
    // IndexOfString gives a non-negative index only when the word is in the card's ignored list.
    EXPECT_GE(window.Card()->IgnoredWords().IndexOfString(QStringLiteral("XYZZY")), 0);
    EXPECT_TRUE(window.Card()->Modified());
    for (TToolsTestObject* obj : {headline, frame, grid, field})
        EXPECT_EQ(obj->SpellEnds, 1);
    EXPECT_EQ(Messages, QStringList{SSpellingComplete});

    // Ignore All holds for the document: a second run does not ask again.
    Speller.Asked.clear();
    Messages.clear();
    form.Tools()->ASpelling->trigger();
    // Helo and wrld were already replaced and Brevantoo was added, so only abc123 is still asked
    // about.
    EXPECT_EQ(Speller.Asked, QStringList{"abc123"});
}

// A replacement typed with letters the document cannot keep is refused, naming
// them, and the word is asked about again; the word stays until a replacement
// it can keep is given.
TEST_F(ToolsCommandsTest, AReplacementWithLettersTheDocumentCannotKeepIsRefused) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    TToolsTestObject* headline = AddText(window, 0, 0, QStringLiteral("Helo there"));
    Speller.Known = {QStringLiteral("there")};
    // The three answers are used in turn, each for Helo. The first two are refused and the
    // question comes back. The third is taken.
    Speller.NextAnswers = {{srChange, QString::fromUtf8("Привет")},
                           {srChangeAll, QString::fromUtf8("Łódź")},
                           {srChange, QString::fromUtf8("Hello")}};

    form.Tools()->ASpelling->trigger();

    EXPECT_EQ(Speller.Asked, (QStringList{"Helo", "Helo", "Helo"}));
    EXPECT_EQ(headline->Words(), "Hello there");
    // Each message names only the letters that cannot be kept. In "Łódź", the ó and d are kept, so
    // only Ł and ź are listed.
    EXPECT_EQ(
        Messages,
        (QStringList{QString::fromUtf8("These letters cannot be saved: П, р, и, в, е, т. Please type the "
                                       "text without them."),
                     QString::fromUtf8("These letters cannot be saved: Ł, ź. Please type the text without "
                                       "them."),
                     SSpellingComplete}));
}

TEST_F(ToolsCommandsTest, CancelEndsTheSpellingCheckWithoutItsMessage) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    TToolsTestObject* first = AddText(window, 0, 0, QStringLiteral("aaa bbb"));
    TToolsTestObject* second = AddText(window, 0, 0, QStringLiteral("ccc"));
    // The answer given for aaa stops the walk at its first question. bbb and the second object are
    // never reached.
    Speller.Answers = {{QStringLiteral("aaa"), {2, QStringLiteral("aaa")}}};
    window.Card()->SetModified(false);

    form.Tools()->ASpelling->trigger();

    EXPECT_EQ(Speller.Asked, QStringList{"aaa"});
    EXPECT_EQ(first->SpellEnds, 1);
    // The second object was never begun, so its spelling is never ended either.
    EXPECT_EQ(second->SpellEnds, 0);
    EXPECT_FALSE(window.Card()->Modified());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ToolsCommandsTest, AFailingDialogStillEndsTheWalkAndClearsTheSelection) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    TToolsTestObject* obj = AddText(window, 0, 0, QStringLiteral("qqq"));
    // The question dialog throws before any answer is given.
    Speller.OnDialog = [] {
        throw Exception(QStringLiteral("The dictionary file \"ENGLISH.DCT\" was not found."));
    };

    // TSpellCheck is run directly on the fake, so the exception reaches EXPECT_THROW here. The
    // object whose question failed is still ended, and the selection is still cleared.
    TSpellCheck check(Speller);
    EXPECT_THROW(check.Run(*window.Card()), Exception);
    EXPECT_EQ(obj->SpellEnds, 1);
    EXPECT_EQ(window.Selection().Count(), 0);
    (void)form;
}

TEST_F(ToolsCommandsTest, TheCustomDictionaryIsEditedWithTheDictionariesClosed) {
    TMainForm& form = Start();
    // Writes two upper-case words, each ending in CRLF, and points the fake at that file.
    Speller.DictionaryPath = Dir.WriteFile(QStringLiteral("user/USERDCT.TXT"), "BREVANTO\r\nZYX\r\n");
    Speller.Known.insert(QStringLiteral("x")); // made at first use
    // The dialog is modal: it is answered once it shows.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TEditCustomDictionaryForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Words->Items(), (QStringList{"BREVANTO", "ZYX"}));
        // While the dialog is open, the dictionaries have been closed once.
        EXPECT_EQ(Speller.Closes, 1);
        // The added word shows up upper-cased and in sorted order: BREVANTO, QUUX, ZYX. That puts
        // ZYX at row 2, which is the row deleted here.
        dialog->AddWord(QStringLiteral("quux"));
        dialog->Words->setCurrentRow(2);
        dialog->DeleteClick();
        dialog->accept();
    });
    form.Tools()->AEditCustomDictionary->trigger();
    // The saved file keeps the upper-case, CRLF-per-line form.
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("user/USERDCT.TXT")), "BREVANTO\r\nQUUX\r\n");
    // Once the dialog is accepted, the dictionaries are opened again.
    EXPECT_EQ(Speller.Opens, 1);
}

// ---- Scanning ----

// A pixel of a scan counts as a hundredth of an inch unless the scan says it
// is finer; it stands at the top-left of the panel's margins.
TEST_F(ToolsCommandsTest, AnAcquiredPictureHasTheImagesSizeIsSelectedAndMarksTheCardModified) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    // 96 pixels an inch is coarser than a hundredth of an inch, so each of the 120 by 80 pixels
    // counts as one unit.
    Scanner.Image = ImageAtResolution(120, 80, 96);

    form.Tools()->AAcquire->trigger();

    TCardPanel* panel = window.CurrentCardPage()->GetPanel(form.CurrentPanel());
    ASSERT_EQ(panel->Count(), 1);
    auto* picture = dynamic_cast<TToolsTestObject*>(panel->GetItem(0));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Picture, nullptr);
    EXPECT_EQ(picture->Picture->Width(), 120);
    // HideUI stays false, so the acquire asks for the scanner's own interface.
    EXPECT_FALSE(Scanner.HideUI);
    const TRect margins = panel->Margins();
    EXPECT_EQ(picture->Bounds(), (TRect{margins.Left, margins.Top, margins.Left + 120, margins.Top + 80}));
    EXPECT_EQ(window.Selection().Count(), 1);
    EXPECT_TRUE(window.Card()->Modified());
    EXPECT_TRUE(Messages.isEmpty());

    // A scan larger than the panel is made smaller to fit inside its margins,
    // with its proportions kept, and keeps at most 300 pixels an inch there.
    Scanner.Image = ImageAtResolution(5000, 2500, 96);
    form.Tools()->AAcquire->trigger();
    ASSERT_EQ(panel->Count(), 2);
    auto* large = dynamic_cast<TToolsTestObject*>(panel->GetItem(1));
    ASSERT_NE(large, nullptr);
    ASSERT_NE(large->Picture, nullptr);
    const int32_t width = panel->Size().X - margins.Left - margins.Right;
    EXPECT_EQ(large->Bounds(), (TRect{margins.Left, margins.Top, margins.Left + width, margins.Top + (width + 1) / 2}));
    EXPECT_EQ(large->Picture->Width(), width * 3);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ToolsCommandsTest, WithoutAScannerAcquireSaysSoAndAddsNothing) {
    struct Case {
        bool available;
        bool image;
        QString error;
        QString message;
    };
    // The cases are: no device at all; a device that reports an error, which is appended on a
    // second line; and a device that fails without error text, which gives only the first line.
    const Case cases[] = {
        {false, false, {}, "Unable to acquire image\nNo scanner or camera was found."},
        {true, false, "Device busy", "Unable to acquire image\nDevice busy"},
        {true, false, {}, "Unable to acquire image"},
    };
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    window.Card()->SetModified(false);
    for (const Case& c : cases) {
        Messages.clear();
        Scanner.Available = c.available;
        Scanner.Error = c.error;
        form.Tools()->AAcquire->trigger();
        EXPECT_EQ(Messages, QStringList{c.message});
        // Each failed acquire leaves panel 0 empty and the card unmodified.
        EXPECT_EQ(window.CurrentCardPage()->GetPanel(0)->Count(), 0);
        EXPECT_FALSE(window.Card()->Modified());
    }
    Messages.clear();
    Scanner.Available = false;
    form.Tools()->ASelectSource->trigger();
    EXPECT_EQ(Messages, QStringList{"No scanner or camera was found."});
    // With no device, selecting a source never reaches the scanner's own selection.
    EXPECT_EQ(Scanner.Selections, 0);
}

// ---- Link properties ----

TEST_F(ToolsCommandsTest, LinkPropertiesChangedByTheDialogMarkTheCardModified) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow(TCardLayout::BifoldVertical);
    TToolsTestObject* obj = AddText(window, 0, 1, QStringLiteral("x"));
    // The selected object sits on page 0, panel 1.
    window.Select(obj);
    window.Card()->SetModified(false);
    const TLinkType oldType = obj->LinkType;
    int shownCurrent = -1;
    int shownCount = -1;
    bool ok = false;
    // The editor writes new values into its by-reference arguments whatever it returns. The
    // command must apply them only when the editor returns true.
    TToolsCommands::SetLinkPropertiesEditor([&](TLinkType& type, QString& target, int current, int count) {
        shownCurrent = current;
        shownCount = count;
        type = ltEmail;
        target = QStringLiteral("mailto:someone@example.com");
        return ok;
    });
    // Brings the enabled state up to date after the selection, so the link command can be
    // triggered.
    form.UpdateWindowActions();
    ASSERT_TRUE(form.Tools()->AWebLinkProps->isEnabled());

    form.Tools()->AWebLinkProps->trigger();
    // For an object on panel 1, the editor is given 2 as current and the page's panel count as
    // count.
    EXPECT_EQ(shownCurrent, 2);
    EXPECT_EQ(shownCount, window.CurrentCardPage()->Count());
    // A false return leaves the type, the target and the Modified flag untouched, even though the
    // editor wrote into its arguments.
    EXPECT_EQ(obj->LinkType, oldType);
    EXPECT_TRUE(obj->LinkTarget.isEmpty());
    EXPECT_FALSE(window.Card()->Modified());

    // The same trigger with a true return applies both values and marks the card modified.
    ok = true;
    form.Tools()->AWebLinkProps->trigger();
    EXPECT_EQ(obj->LinkType, ltEmail);
    EXPECT_EQ(obj->LinkTarget, "mailto:someone@example.com");
    EXPECT_TRUE(window.Card()->Modified());
}

} // namespace

} // namespace brevanto
