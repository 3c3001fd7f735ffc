// The main window's New command: the type picker's document in a new window.
#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/commands/CommandState.h"
#include "editor/document/CardWin.h"
#include "editor/newdoc/CardCategories.h"
#include "editor/newdoc/CardType.h"
#include "editor/newdoc/OpenTemp.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/editor/NewDocumentTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>

namespace brevanto {

namespace {

// Adds two helpers to NewDocumentTest: RunNew drives the type picker through one New command, and
// FrameText gathers the text the card's rich-text frames show.
class MainNewDocumentTest : public NewDocumentTest {
protected:
    // New, with the picker answered: the type chosen and button clicked.
    void RunNew(TCardCategory type, TBitBtn* TCardTypeForm::*button) {
        // Both picker handlers are registered before ANewExecute because the picker appears from
        // inside that call; the first selects the type and fails if it is not listed, the second
        // clicks the button chosen by member pointer, so one helper serves OK, Cancel and Use
        // Wizard.
        WhenFormShown<TCardTypeForm>([type](TCardTypeForm& picker) { ASSERT_TRUE(SelectType(picker, type)); },
                                     [button](TCardTypeForm& picker) { ClickToEnd(picker, picker.*button); });
        Form->ANewExecute();
    }

    static QString FrameText(const TCard& card) {
        QString text;
        // Objects that are not TRichTextObject are skipped by the dynamic_cast; a frame whose
        // DisplayText is empty adds nothing rather than failing.
        card.ForEachCardObject([&](TCardObject& obj) {
            if (auto* frame = dynamic_cast<TRichTextObject*>(&obj))
                text += frame->DisplayText().value_or(QString());
        });
        return text;
    }
};

TEST_F(MainNewDocumentTest, NewIsTheFirstFileCommandAndAToolButton) {
    TMainForm& form = Start();
    ASSERT_NE(form.ANew, nullptr);
    // value(0) yields nullptr on an empty File menu instead of indexing out of range, so the check
    // fails cleanly.
    EXPECT_EQ(form.MFile->actions().value(0), form.ANew);
    EXPECT_TRUE(form.SpeedBar->actions().contains(form.ANew));
    EXPECT_EQ(form.ANew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(form.Action(TCommand::ANew), form.ANew);
    form.ActionManagerUpdate();
    EXPECT_TRUE(form.ANew->isEnabled());
}

TEST_F(MainNewDocumentTest, ANewDocumentTakesTheFirstFreeUnnamedNumber) {
    TMainForm& form = Start();
    // Windows numbered 0 and 2 leave 1 as the lowest free number, which the new document must
    // take.
    AddWindow().SetUntitled(0);
    AddWindow().SetUntitled(2);
    RunNew(ctPoster, &TCardTypeForm::OK);
    ASSERT_EQ(form.CardFormList().size(), 3);
    TCardForm* window = form.ActiveCardFormWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->NonameNumber(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("NONAME1"));
    ASSERT_NE(window->Card(), nullptr);
    EXPECT_EQ(window->Card()->FileName, QStringLiteral("NONAME1"));
    EXPECT_EQ(window->Card()->Category, ctPoster);
    EXPECT_EQ(window->Card()->Layout(), TCardLayout::Poster);
    // A freshly made document counts as modified although it was never edited.
    EXPECT_TRUE(window->Card()->Modified());
    // The form remembers the layout of the document it just made.
    EXPECT_EQ(form.NewDocumentLayout(), TCardLayout::Poster);
    // The picker's global pointer is cleared once the picker has closed.
    EXPECT_EQ(CardTypeForm, nullptr);
}

// Every type the picker offers (all but the NCR types) is made, through the
// wizard where it has one and blank otherwise, each in a window of its own
// named after the next free number.
TEST_F(MainNewDocumentTest, EveryOfferedTypeIsMadeInAWindow) {
    TMainForm& form = Start();
    form.SetNewDocumentWizardFactory(FakeWizardFactory(FilledAnswers()));
    // The NCR types form one group, skipped by its inclusive First..Last range.
    const TCategoryGroup& ncr = CategoryGroups[NcrTypesGroup];
    int made = 0;
    for (int type = 0; type < CardCategoryCount; ++type) {
        if (type >= ncr.First && type <= ncr.Last)
            continue;
        SCOPED_TRACE(type);
        // Metric measure is on for every type from the first Kodak metric group onward; it is
        // reset right after the New command so it does not carry into the next type.
        MetricMeasure = type >= CategoryGroups[KodakMetricTypesGroup].First;
        // Types that allow a wizard go through Use Wizard, with the fake factory answering; the
        // rest are made blank with OK.
        const bool wizard = WizardAllowed(TCardCategory(type));
        WhenFormShown<TCardTypeForm>([](TCardTypeForm&) {},
                                     [type, wizard](TCardTypeForm& picker) {
                                         // An unlisted type records a failure and cancels, so the
                                         // picker closes and ANewExecute returns instead of
                                         // waiting.
                                         if (!SelectType(picker, TCardCategory(type))) {
                                             ADD_FAILURE() << "not listed";
                                             picker.Cancel->click();
                                             return;
                                         }
                                         ClickToEnd(picker, wizard ? picker.UseWizard : picker.OK);
                                     });
        form.ANewExecute();
        MetricMeasure = false;
        TCardForm* window = form.ActiveCardFormWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->Card(), nullptr);
        EXPECT_EQ(window->Card()->Category, type);
        // No window is closed during the loop, so the n-th document made takes the number n: 0, 1,
        // 2 and so on.
        EXPECT_EQ(window->NonameNumber(), made);
        EXPECT_EQ(form.NewDocumentLayout(), window->Card()->Layout());
        ++made;
    }
    EXPECT_EQ(form.CardFormList().size(), made);
    // Any message shown on the way fails the test and prints every text.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    // The fake wizard factory is cleared so the form does not keep it.
    form.SetNewDocumentWizardFactory({});
}

TEST_F(MainNewDocumentTest, CancelInThePickerMakesNoWindow) {
    TMainForm& form = Start();
    // Cancel in the picker must leave the window list empty.
    RunNew(ctPoster, &TCardTypeForm::Cancel);
    EXPECT_TRUE(form.CardFormList().isEmpty());
}

TEST_F(MainNewDocumentTest, CancelInTheTemplateChooserMakesNoWindow) {
    TMainForm& form = Start();
    AddTemplate(QStringLiteral("Party.DTP"), QStringLiteral("Party"), ctFlyer);
    WhenFormShown<TCardTypeForm>(
        [](TCardTypeForm& picker) {
            ASSERT_TRUE(SelectType(picker, ctFlyer));
            // Registered inside the picker's first handler: the chooser handler is set after the
            // flyer type is chosen and before Use Template opens the chooser from inside the New
            // command.
            WhenFormShown<TOpenTemplateForm>([](TOpenTemplateForm&) {},
                                             [](TOpenTemplateForm& chooser) { chooser.Cancel->click(); });
        },
        [](TCardTypeForm& picker) { ClickToEnd(picker, picker.UseTemplate); });
    form.ANewExecute();
    EXPECT_TRUE(form.CardFormList().isEmpty());
}

// The newsletter's text frame from the wizard starts with its default text.
TEST_F(MainNewDocumentTest, ANewsletterFromTheWizardHasItsDefaultText) {
    TMainForm& form = Start();
    form.SetNewDocumentWizardFactory(FakeWizardFactory(FilledAnswers()));
    RunNew(ctNewsletter, &TCardTypeForm::UseWizard);
    TCardForm* window = form.ActiveCardFormWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->NonameNumber(), 0);
    EXPECT_TRUE(FrameText(*window->Card()).contains(QStringLiteral("Newsletter text...")));
    // Once the document is made, the form holds no wizard any more.
    EXPECT_EQ(form.NewDocumentWizard(), nullptr);
    form.SetNewDocumentWizardFactory({});
}

// A document from a template gets no default text, is personalized, and opens
// in the layout of the last document made without one.
TEST_F(MainNewDocumentTest, ADocumentFromATemplateKeepsItsTextAndTheLastLayout) {
    TMainForm& form = Start();
    // Poster is set as the last layout; the template card below uses another layout, so a later
    // Poster proves the template did not change it.
    form.SetNewDocumentLayout(TCardLayout::Poster);
    {
        // The template is built and saved in its own scope, so this card is destroyed before the
        // New command runs.
        TCard card(TCardLayout::CertificatePortrait, ctNewsletter);
        auto frame = std::make_unique<TRichTextObject>(false, false, false);
        TRichTextObject& placed = *frame;
        card.GetPage(0)->GetPanel(0)->AddObject(std::move(frame));
        placed.SetBounds(TRect{50, 150, 700, 900});
        placed.InsertText(QStringLiteral("Our news"), QStringLiteral("Arial"), 12);
        card.SetDescription(QStringLiteral("News"));
        TCardStoreOptions options;
        options.SavePreview = true;
        // mkpath creates the template folder in case it does not exist yet.
        QDir().mkpath(form.TemplateFolder());
        SaveCardFile(form.TemplateFolder() + QStringLiteral("/News.DTP"), card, options);
        // The catalogue entry uses the bare file name, with the file stored in the form's template
        // folder.
        form.TemplateTable()->AddTemplate(QStringLiteral("News.DTP"), QStringLiteral("News"), ctNewsletter);
    }
    WhenFormShown<TCardTypeForm>(
        [](TCardTypeForm& picker) {
            ASSERT_TRUE(SelectType(picker, ctNewsletter));
            WhenFormShown<TOpenTemplateForm>([](TOpenTemplateForm&) {},
                                             [](TOpenTemplateForm& chooser) { ChooseTemplate(chooser); });
        },
        [](TCardTypeForm& picker) { ClickToEnd(picker, picker.UseTemplate); });
    form.ANewExecute();
    TCardForm* window = form.ActiveCardFormWindow();
    ASSERT_NE(window, nullptr);
    // The document from a template takes the first free number like any other, here 0 with no
    // other window open.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("NONAME0"));
    const QString text = FrameText(*window->Card());
    EXPECT_TRUE(text.contains(QStringLiteral("Our news"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Newsletter text...")));
    EXPECT_EQ(form.NewDocumentLayout(), TCardLayout::Poster);
    // Even a document from a template starts as modified.
    EXPECT_TRUE(window->Card()->Modified());
}

// The template is damaged after it was chosen: the reason is shown and nothing
// is left behind.
TEST_F(MainNewDocumentTest, ATemplateThatCannotBeReadLeavesNoWindow) {
    TMainForm& form = Start();
    // AddTemplate returns the full path of the template file it wrote; the message check below
    // compares against it.
    const QString path = AddTemplate(QStringLiteral("Party.DTP"), QStringLiteral("Party"), ctFlyer);
    WhenFormShown<TCardTypeForm>(
        [path](TCardTypeForm& picker) {
            ASSERT_TRUE(SelectType(picker, ctFlyer));
            WhenFormShown<TOpenTemplateForm>([](TOpenTemplateForm&) {},
                                             [path](TOpenTemplateForm& chooser) {
                                                 // The file is overwritten only inside the chooser
                                                 // handler, after the chooser has listed it, so the
                                                 // failure happens when the chosen file is read.
                                                 QFile file(path);
                                                 ASSERT_TRUE(
                                                     file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                                                 file.write("damaged");
                                                 file.close();
                                                 ChooseTemplate(chooser);
                                             });
        },
        [](TCardTypeForm& picker) { ClickToEnd(picker, picker.UseTemplate); });
    form.ANewExecute();
    EXPECT_TRUE(form.CardFormList().isEmpty());
    ASSERT_EQ(Messages.size(), 1);
    // Exactly one message is expected, and it must start with the error text followed by the
    // template's path.
    EXPECT_TRUE(Messages.front().startsWith(QStringLiteral("Error opening the file ") + path))
        << Messages.front().toStdString();
}

} // namespace

} // namespace brevanto
