/*
 * Tests the editor's form commands on a card: filling in fields page by page, choosing the order
 * in which they are asked, clearing the form, and personalizing objects. FillInAnswerTest answers
 * each modal fill-in dialog in turn and records what each one showed. FormCommandsTest builds a
 * two-page card of test fields, and FieldKindFormTest builds one of real form fields. Each test
 * sets up its dialog answers before running a command, then checks the field values, the card's
 * modified flag, which pages were gone to, and which objects the window invalidated.
 */
#include "editor/forms/FormCommands.h"

#include "carddoc/CardPanel.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/Replacement.h"
#include "editor/app/ObjectKinds.h"
#include "editor/forms/FieldInputOrderForm.h"
#include "editor/forms/FillInForm.h"
#include "editor/forms/PersonalizeForm.h"
#include "editor/tools/SpeechTextSink.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "tests/editor/MergeTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace brevanto {

namespace {

// Answers the fill-in dialogs of the form on Window one after the other.
class FillInAnswerTest : public CardModelTest {
protected:
    // Answers the fill-in dialogs one after the other: each one's prompt, OK's
    // state, value and the panels shown are noted, then it gets the answer's text
    // and OK, or Cancel for a null answer.
    void Answer(QList<const char*> answers) {
        if (answers.isEmpty())
            return;
        // The handler runs on the next fill-in dialog that opens modally, and each call handles
        // just one dialog.
        WhenModalOf<TFillInForm>([this, answers](TFillInForm& form) {
            // If the handler reaches a form it has already answered, it passes the whole list on
            // untouched to the next dialog, so that no answer is used up twice.
            if (form.property("answered").toBool())
                return Answer(answers);
            form.setProperty("answered", true);
            Prompts.append(form.Prompt->text());
            Values.append(form.Edit->text());
            ShownOkEnabled.append(form.OK->isEnabled());
            // ShownPanels is taken while the dialog is up; the tests expect 1, 2 and 4 for panels
            // 0, 1 and 2, one bit per panel.
            Shown.append(Window->ShownPanels);
            const char* text = answers.front();
            // The rest of the answers are registered before this dialog is closed, so a handler is
            // already in place for whatever dialog opens next.
            Answer(answers.mid(1));
            if (!text) {
                form.Cancel->click();
                return;
            }
            // The edit is emptied first so that OK's state with no text can be noted; required
            // fields are expected to turn OK off here.
            form.Edit->setText(QString());
            EmptyOkEnabled.append(form.OK->isEnabled());
            form.Edit->setText(QString::fromLatin1(text));
            form.OK->click();
        });
    }

    // Set by each fixture's SetUp to the window showing its card; the helpers read it while a
    // dialog is up.
    FakeCardForm* Window = nullptr;
    QStringList Prompts;
    QList<bool> EmptyOkEnabled;
    QList<bool> ShownOkEnabled;
    QStringList Values;
    QList<uint32_t> Shown;
};

// A two-page form: page 1 holds "First" and "Second" on panels 0 and 1 and a
// computed "Total"; page 2 a required "Third".
class FormCommandsTest : public FillInAnswerTest {
protected:
    void SetUp() override {
        FillInAnswerTest::SetUp();
        Card.Add(std::make_unique<TCardPage>(TCardLayout::BifoldVertical));
        First = Place(0, 0, "First");
        Second = Place(0, 1, "Second");
        // Total sits on panel 0 with First but has a formula, so fill-in skips it.
        Total = Place(0, 0, "Total", "{First}+{Second}");
        // Third lies on page 1's panel 2 and is required, so an empty answer leaves OK off.
        Third = Place(1, 2, "Third", {}, true);
        Window = &Main.Show(&Card);
        // The modified flag is cleared after setup so that each test sees only what its command
        // changed.
        Card.SetModified(false);
    }

    TTestFieldObject* Place(int page, int panel, const char* name, const QString& formula = {},
                            bool required = false) {
        // The panel's AddObject takes ownership; the raw pointer is kept so the test can read the
        // field later.
        auto* field = new TTestFieldObject(QString::fromLatin1(name), formula, required);
        Card.GetPage(page)->GetPanel(panel)->AddObject(std::unique_ptr<TCardObject>(field));
        return field;
    }

    TCard Card{TCardLayout::BifoldVertical, 0};
    TTestFieldObject* First = nullptr;
    TTestFieldObject* Second = nullptr;
    TTestFieldObject* Total = nullptr;
    TTestFieldObject* Third = nullptr;
};

TEST_F(FormCommandsTest, FillInAsksEachFillInFieldOfEveryPageInOrderAndEmptiesComputedOnes) {
    First->Value = "old";
    Total->Value = "99";
    Answer({"1", "2", "3"});
    FillInForm(Main);
    EXPECT_EQ(
        Prompts,
        (QStringList{"Fill in data for First:", "Fill in data for Second:", "Fill in data for Third:"}));
    // Each dialog opens with the field's current value: "old" for First, and empty for the fields
    // that held nothing.
    EXPECT_EQ(Values, (QStringList{"old", "", ""}));
    // Optional fields may be left empty; the required one may not.
    EXPECT_EQ(EmptyOkEnabled, (QList<bool>{true, true, false}));
    // The required field starts empty: OK is off from the start.
    EXPECT_EQ(ShownOkEnabled, (QList<bool>{true, true, false}));
    // The walk goes to each field's page before asking, so page 0 comes twice and page 1 once.
    EXPECT_EQ(Main.PagesGoneTo, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Shown, (QList<uint32_t>{1u, 2u, 4u}));
    EXPECT_EQ(First->Value, "1");
    EXPECT_EQ(Second->Value, "2");
    EXPECT_EQ(Third->Value, "3");
    // Total held "99" and is emptied rather than asked.
    EXPECT_EQ(Total->Value, "");
    EXPECT_TRUE(Card.Modified());
    // Every field is expected to be invalidated, the emptied computed one included.
    for (TCardObject* field : {First, Second, Total, Third})
        EXPECT_NE(std::find(Window->Invalidated.begin(), Window->Invalidated.end(), field),
                  Window->Invalidated.end());
}

TEST_F(FormCommandsTest, CancelStopsTheWholeWalkAndKeepsWhatWasEntered) {
    Total->Value = "99";
    // The second dialog is cancelled, so Third's dialog never opens, and Prompts holds two
    // entries.
    Answer({"1", nullptr});
    FillInForm(Main);
    EXPECT_EQ(Prompts.size(), 2);
    EXPECT_EQ(First->Value, "1");
    EXPECT_EQ(Second->Value, "");
    EXPECT_EQ(Third->Value, "");
    // The cancelled page's computed field is still worked out again.
    EXPECT_EQ(Total->Value, "");
    EXPECT_TRUE(Card.Modified());
}

TEST_F(FormCommandsTest, TheFieldOrderDialogsOrderIsTheOrderFillInAsks) {
    QStringList listed;
    WhenModalOf<TFieldInputOrderForm>([&listed](TFieldInputOrderForm& form) {
        // Total is listed here even though fill-in never asks for it.
        listed = form.LFields->Items();
        // "Second" before "First".
        form.LFields->MoveItem(1, 0);
        form.OK->click();
    });
    EditFieldInputOrder(Main, 0);
    EXPECT_EQ(listed, (QStringList{"First", "Second", "Total"}));
    EXPECT_TRUE(Card.Modified());
    const TFieldObjectTable& order = Card.GetPage(0)->FieldObjects();
    ASSERT_EQ(order.Count(), 3);
    EXPECT_EQ(order.GetItem(0), Second);
    EXPECT_EQ(order.GetItem(1), First);

    // Answers go in the new order: "b" to Second, then "a" to First.
    Answer({"b", "a", "c"});
    FillInForm(Main);
    EXPECT_EQ(
        Prompts,
        (QStringList{"Fill in data for Second:", "Fill in data for First:", "Fill in data for Third:"}));
    EXPECT_EQ(Second->Value, "b");
    EXPECT_EQ(First->Value, "a");
}

TEST_F(FormCommandsTest, CancellingTheFieldOrderDialogKeepsTheOrderAndOkWithoutMovesMarksModified) {
    WhenModalOf<TFieldInputOrderForm>([](TFieldInputOrderForm& form) {
        // Total is moved to the top, but Cancel then drops the move.
        form.LFields->MoveItem(2, 0);
        form.Cancel->click();
    });
    EditFieldInputOrder(Main, 0);
    const TFieldObjectTable& order = Card.GetPage(0)->FieldObjects();
    EXPECT_EQ(order.GetItem(0), First);
    EXPECT_EQ(order.GetItem(2), Total);
    EXPECT_FALSE(Card.Modified());

    // OK with no move still marks the card modified and leaves the order as it was.
    WhenModalOf<TFieldInputOrderForm>([](TFieldInputOrderForm& form) { form.OK->click(); });
    EditFieldInputOrder(Main, 0);
    EXPECT_TRUE(Card.Modified());
    EXPECT_EQ(Card.GetPage(0)->FieldObjects().GetItem(0), First);
}

TEST_F(FormCommandsTest, ClearFormEmptiesTheFieldsOfAllPagesAndRecomputesComputedOnes) {
    First->Value = "1";
    Third->Value = "3";
    Total->Value = "4";
    ClearForm(Card, Window);
    EXPECT_EQ(First->Value, "");
    EXPECT_EQ(Third->Value, "");
    EXPECT_EQ(Total->Value, "") << "worked out again from the cleared entries when drawn";
    EXPECT_TRUE(Card.Modified());
    // Each field is expected to be invalidated exactly once, not once per pass.
    EXPECT_EQ(std::count(Window->Invalidated.begin(), Window->Invalidated.end(), Total), 1);
    EXPECT_EQ(std::count(Window->Invalidated.begin(), Window->Invalidated.end(), Third), 1);
}

TEST_F(FormCommandsTest, DictationLeftWithoutAPlaceToGoIsStoppedAfterTheWalk) {
    QAction startStop(QStringLiteral("Dictation"));
    // The action's data is set to 1 before the walks run.
    startStop.setData(1);
    int triggered = 0;
    QObject::connect(&startStop, &QAction::triggered, [&triggered] { ++triggered; });
    QWidget button;
    SetSpeechStartStopAction(&startStop);
    SetDictationButton(&button);
    Answer({nullptr});
    // With the button enabled, the cancelled walk leaves the action untriggered.
    FillInForm(Main);
    // The button is enabled: dictation has its place.
    EXPECT_EQ(triggered, 0);
    button.setEnabled(false);
    Answer({nullptr});
    FillInForm(Main);
    // Once the button is disabled, each walk and each personalize run triggers the action once.
    EXPECT_EQ(triggered, 1);
    PersonalizeCard(Card, *Window, 0u);
    EXPECT_EQ(triggered, 2);
    // The sinks are reset to null so that later tests do not reach this test's local action and
    // button.
    SetDictationButton(nullptr);
    SetSpeechStartStopAction(nullptr);
}

// An object that notes its personalize call and answers as told.
class TPersonalizedObject : public TTestCardObject {
public:
    // The log is held by reference, so it must outlive the object that the card owns.
    TPersonalizedObject(std::vector<int>& log, int tag, bool answer)
        : FLog(log), FTag(tag), FAnswer(answer) {}
    bool Personalize() override {
        FLog.push_back(FTag);
        return FAnswer;
    }

private:
    std::vector<int>& FLog;
    int FTag;
    bool FAnswer;
};

TEST_F(FormCommandsTest, PersonalizeAsksEachObjectUntilACancelAndAlwaysMarksModified) {
    std::vector<int> log;
    Card.GetPage(0)->GetPanel(1)->AddObject(std::make_unique<TPersonalizedObject>(log, 1, true));
    Card.GetPage(1)->GetPanel(0)->AddObject(std::make_unique<TPersonalizedObject>(log, 2, false));
    Card.GetPage(1)->GetPanel(1)->AddObject(std::make_unique<TPersonalizedObject>(log, 3, true));

    const int repaints = Window->Repaints;
    // The third object is never asked, because object 2 answers false and stops the run.
    PersonalizeCard(Card, *Window, 8u);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Card.Modified());
    // Only objects of shown panels were asked.
    EXPECT_EQ(Window->Repaints, repaints);

    log.clear();
    PersonalizeCard(Card, *Window, 2u);
    // With mask 2u the window is expected to repaint once.
    EXPECT_EQ(Window->Repaints, repaints + 1);
}

// A card of the form field kind itself: a required fill-in field and a computed
// one on the first panel, an optional fill-in field on the second.
class FieldKindFormTest : public FillInAnswerTest {
protected:
    void SetUp() override {
        FillInAnswerTest::SetUp();
        Card.Add(std::make_unique<TCardPage>(TCardLayout::BifoldVertical));
        Name = Place(0, "Name", {}, true);
        Total = Place(0, "Total", QStringLiteral("1+1"), false);
        City = Place(1, "City", {}, false);
        Window = &Main.Show(&Card);
        Card.SetModified(false);
    }

    TFieldObject* Place(int panel, const char* name, const QString& formula, bool required) {
        // All three fields are placed on page 0, with City on that page's panel 1.
        auto field = std::make_unique<TFieldObject>(false, false, 15, true, 0, TFieldObject::TTextSettings{},
                                                    required, formula, QString::fromLatin1(name));
        TFieldObject* placed = field.get();
        Card.GetPage(0)->GetPanel(panel)->AddObject(std::move(field));
        return placed;
    }

    TCard Card{TCardLayout::BifoldVertical, 0};
    TFieldObject* Name = nullptr;
    TFieldObject* Total = nullptr;
    TFieldObject* City = nullptr;
};

// A total over a cleared entry keeps no old result: not as its value, nor as
// what it shows.
TEST_F(FieldKindFormTest, ClearFormLeavesNoOldTotal) {
    TFieldObject* doubled = Place(0, "Doubled", QStringLiteral("{City}*2"), false);
    City->SetValue(QStringLiteral("3"));
    // Before the clear, City 3 makes the total evaluate to 6.
    ASSERT_EQ(doubled->Evaluate(), "6");

    ClearForm(Card, Window);

    EXPECT_EQ(City->Value(), "");
    EXPECT_EQ(doubled->Value(), "");
    // After the clear, neither the stored value nor a fresh evaluation keeps the old 6.
    EXPECT_EQ(doubled->Evaluate(), "");
    City->SetValue(QStringLiteral("4"));
    EXPECT_EQ(doubled->Evaluate(), "8") << "and it follows its entries again";
}

TEST_F(FieldKindFormTest, FillInAndClearWorkOnFormFields) {
    Total->SetValue(QStringLiteral("2"));
    Answer({"Ann", "Paris"});
    FillInForm(Main);
    EXPECT_EQ(Prompts, (QStringList{"Fill in data for Name:", "Fill in data for City:"}));
    // Name is required, so an empty entry turns OK off; City is optional, so OK stays on.
    EXPECT_EQ(EmptyOkEnabled, (QList<bool>{false, true}));
    EXPECT_EQ(Name->Value(), "Ann");
    EXPECT_EQ(City->Value(), "Paris");
    // The computed field is worked out again when it is drawn.
    EXPECT_EQ(Total->Value(), "");
    EXPECT_TRUE(Card.Modified());

    Card.SetModified(false);
    // Total is given a value again so the clear can be seen to empty it.
    Total->SetValue(QStringLiteral("2"));
    ClearForm(Card, Window);
    EXPECT_EQ(Name->Value(), "");
    EXPECT_EQ(City->Value(), "");
    EXPECT_EQ(Total->Value(), "");
    EXPECT_TRUE(Card.Modified());
}

// The editor's start-up installs the personalize dialog for the headlines: a
// headline's prompt is asked in it, showing the headline's text.
TEST_F(FormCommandsTest, AHeadlinesPromptsAreAskedInThePersonalizeDialog) {
    // Registration installs the personalize dialog factory that PersonalizeCard uses for
    // headlines.
    RegisterObjectKinds();
    auto owned = std::make_unique<THeadlineObject>(false, false);
    owned->SetText(QStringLiteral("Dear [Name]"));
    THeadlineObject* headline = owned.get();
    Card.GetPage(0)->GetPanel(0)->AddObject(std::move(owned));
    // The replacements are parsed so that "[Name]" becomes a prompt.
    headline->ParseReplacements();
    QString original;
    QString prompt;
    WhenModalOf<TPersonalizeForm>([&](TPersonalizeForm& form) {
        original = form.Text->toPlainText();
        prompt = form.LPText->text();
        form.PText->setText(QStringLiteral("Ann"));
        form.OK->click();
    });
    PersonalizeCard(Card, *Window, 1u);
    // The factory is cleared so that later tests do not open this dialog.
    SetPersonalizeDialogFactory({});
    EXPECT_EQ(original, "Dear [Name]");
    EXPECT_EQ(prompt, "Enter personalized text for \"Name\":");
    // The bracketed name is replaced by the answer inside the headline's line.
    EXPECT_EQ(headline->GetHeadlineText().Lines(), QStringList{"Dear Ann"});
}

} // namespace

} // namespace brevanto
