// The type picker: its groups and types, the buttons each type offers, and
// the ways it makes a document.
#include "carddoc/Card.h"
#include "editor/newdoc/CardCategories.h"
#include "editor/newdoc/CardType.h"
#include "editor/newdoc/OpenTemp.h"
#include "editor/settings/EditorSettings.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/ini/MemIniFile.h"
#include "tests/editor/NewDocumentTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

namespace brevanto {

namespace {

QList<int> Range(int first, int last) {
    QList<int> types;
    for (int type = first; type <= last; ++type)
        types.append(type);
    return types;
}

QStringList GroupNames(const TCardTypeForm& picker) {
    QStringList names;
    for (int i = 0; i < picker.CategoryList->count(); ++i)
        names.append(picker.CategoryList->item(i)->text());
    return names;
}

using CardTypeFormTest = NewDocumentTest;

TEST_F(CardTypeFormTest, TheGroupsOfferThePhotoSheetsOfTheMeasurementSystem) {
    TMainForm& form = Start();
    for (const bool metric : {false, true}) {
        SCOPED_TRACE(metric);
        MetricMeasure = metric;
        TCardTypeForm picker(form);
        EXPECT_EQ(picker.ModalResult(), mrNone);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Document Type"));
        EXPECT_EQ(picker.OK->text(), QStringLiteral("&Blank document"));
        EXPECT_EQ(picker.PLabel->text(), QStringLiteral("&Pick the type of document to create:"));
        EXPECT_EQ(GroupNames(picker), (QStringList{QStringLiteral("Standard Types"),
                                                   metric ? QStringLiteral("Kodak Types (Metric)")
                                                          : QStringLiteral("Kodak Types")}));
        EXPECT_EQ(ListedTypes(picker), Range(0, 13) + (metric ? Range(26, 31) : Range(19, 25)));
        EXPECT_EQ(picker.List->ItemIndex(), 0);
        EXPECT_EQ(picker.List->ItemText(0), QStringLiteral("Greeting Card"));
        EXPECT_FALSE(picker.Image->pixmap().isNull());
    }
    MetricMeasure = false;
}

// Unchecking one group leaves the other's types; the last one cannot be
// unchecked. The marks stay for the next picker.
TEST_F(CardTypeFormTest, TheLastGroupCannotBeUncheckedAndTheMarksAreKept) {
    TMainForm& form = Start();
    {
        TCardTypeForm picker(form);
        picker.CategoryList->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(ListedTypes(picker), Range(19, 25));
        EXPECT_TRUE(Messages.isEmpty());
        picker.CategoryList->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SCheckOneGroup)});
        EXPECT_EQ(picker.CategoryList->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(ListedTypes(picker), Range(19, 25));
    }
    TMemIniFile ini(form.IniFileName());
    EXPECT_EQ(ReadCategoryChecks(ini, 2), (QList<bool>{false, true}));
    TCardTypeForm again(form);
    EXPECT_EQ(again.CategoryList->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(ListedTypes(again), Range(19, 25));
}

// A settings file that cannot be read offers every group.
TEST_F(CardTypeFormTest, UnreadableSettingsShowEveryGroup) {
    TMainForm& form = Start();
    QFile::remove(form.IniFileName());
    ASSERT_TRUE(QDir().mkpath(form.IniFileName()));
    {
        TCardTypeForm picker(form);
        EXPECT_EQ(picker.CategoryList->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(picker.CategoryList->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(ListedTypes(picker), Range(0, 13) + Range(19, 25));
    }
    ASSERT_TRUE(QDir(form.IniFileName()).removeRecursively());
}

// What each type offers: a blank document but for labels and banners, the
// wizard but for forms and photo sheets (and only when a wizard can be made),
// a template when the catalogue has one of the type.
TEST_F(CardTypeFormTest, EachTypeEnablesTheWaysItCanBeMade) {
    TMainForm& form = Start();
    AddTemplate(QStringLiteral("Party.DTP"), QStringLiteral("Party"), ctFlyer);
    struct TCase {
        TCardCategory Type;
        bool Blank;
        bool Wizard;
        bool Template;
        TCardLayout Layout;
    };
    using L = TCardLayout;
    const TCase cases[] = {
        {ctGreetingCard, true, true, false, L::BifoldVertical},
        {ctNewsletter, true, true, false, L::CertificatePortrait},
        {ctFlyer, true, true, true, L::CertificatePortrait},
        {ctCertificateLandscape, true, true, false, L::CertificateLandscape},
        {ctResume, true, true, false, L::CertificatePortrait},
        {ctBrochure, true, true, false, L::TrifoldVertical},
        {ctPoster, true, true, false, L::Poster},
        {ctBusinessCard, true, true, false, L::BusinessCardConnected},
        {ctLabel, false, true, false, L::Label},
        {ctEnvelope, true, true, false, L::Envelope},
        {ctBanner, false, true, false, L::Banner},
        {ctForm, true, false, false, L::CertificatePortrait},
        {19, true, false, false, L::CertificatePortrait},
        {25, true, false, false, L::CertificatePortrait},
    };
    for (const bool factory : {false, true}) {
        form.SetNewDocumentWizardFactory(factory ? FakeWizardFactory({}) : TNewDocumentWizardFactory());
        TCardTypeForm picker(form);
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.Type) << (factory ? " with wizard" : " without"));
            ASSERT_TRUE(SelectType(picker, c.Type));
            EXPECT_EQ(picker.SelectedCategory(), c.Type);
            EXPECT_EQ(picker.OK->isEnabled(), c.Blank);
            EXPECT_EQ(picker.UseWizard->isEnabled(), c.Wizard && factory);
            EXPECT_EQ(picker.UseTemplate->isEnabled(), c.Template);
            EXPECT_EQ(picker.NewLayout(), c.Layout);
        }
    }
    form.SetNewDocumentWizardFactory({});
}

TEST_F(CardTypeFormTest, BlankMakesACardOfTheTypeInItsLayout) {
    TMainForm& form = Start();
    WhenFormShown<TCardTypeForm>([](TCardTypeForm& picker) { ASSERT_TRUE(SelectType(picker, ctBrochure)); },
                                 [](TCardTypeForm& picker) { ClickToEnd(picker, picker.OK); });
    TCardTypeForm picker(form);
    EXPECT_EQ(picker.Execute(), mrOk);
    std::unique_ptr<TCard> card = picker.TakeNewCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Category, ctBrochure);
    EXPECT_EQ(card->Layout(), TCardLayout::TrifoldVertical);
    EXPECT_FALSE(picker.TemplateUsed());
}

TEST_F(CardTypeFormTest, CancelMakesNothing) {
    TMainForm& form = Start();
    WhenFormShown<TCardTypeForm>([](TCardTypeForm&) {},
                                 [](TCardTypeForm& picker) { picker.Cancel->click(); });
    TCardTypeForm picker(form);
    EXPECT_EQ(picker.Execute(), mrCancel);
    EXPECT_EQ(picker.TakeNewCard(), nullptr);
}

// The wizard is the main window's open wizard while the card is made from it
// (the label document reads its stock there), and is let go afterwards.
TEST_F(CardTypeFormTest, TheWizardMakesTheCardFromItsAnswers) {
    TMainForm& form = Start();
    TWizardAnswers answers = FilledAnswers();
    bool openWhileShown = false;
    form.SetNewDocumentWizardFactory(FakeWizardFactory(answers, true, [&](TFakeNewDocumentWizard& wizard) {
        wizard.WhileShown = [&] { openWhileShown = form.NewDocumentWizard() == &wizard; };
    }));
    WhenFormShown<TCardTypeForm>([](TCardTypeForm& picker) { ASSERT_TRUE(SelectType(picker, ctLabel)); },
                                 [](TCardTypeForm& picker) { ClickToEnd(picker, picker.UseWizard); });
    TCardTypeForm picker(form);
    EXPECT_EQ(picker.Execute(), mrOk);
    std::unique_ptr<TCard> card = picker.TakeNewCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(form.NewDocumentWizard(), nullptr);
    EXPECT_EQ(card->Category, ctLabel);
    EXPECT_EQ(card->Sheet, (TSheetGeometry{19, 50, 263, 100, 275, 100, 3, 10}));
    int objects = 0;
    card->ForEachCardObject([&](TCardObject&) { ++objects; });
    EXPECT_EQ(objects, 1);
    form.SetNewDocumentWizardFactory({});
}

TEST_F(CardTypeFormTest, CancelInTheWizardMakesNothing) {
    TMainForm& form = Start();
    form.SetNewDocumentWizardFactory(FakeWizardFactory(FilledAnswers(), false));
    WhenFormShown<TCardTypeForm>([](TCardTypeForm& picker) { ASSERT_TRUE(SelectType(picker, ctFlyer)); },
                                 [](TCardTypeForm& picker) { ClickToEnd(picker, picker.UseWizard); });
    TCardTypeForm picker(form);
    EXPECT_EQ(picker.Execute(), mrCancel);
    EXPECT_EQ(picker.TakeNewCard(), nullptr);
    EXPECT_EQ(form.NewDocumentWizard(), nullptr);
    form.SetNewDocumentWizardFactory({});
}

// A picker left a single type decides without being shown: the wizard makes
// it, or for a form a template when the user wants one, else a blank one.
TEST_F(CardTypeFormTest, APickerOfOneTypeDecidesAlone) {
    TMainForm& form = Start();
    TWizardAnswers answers = FilledAnswers();
    answers.GreetingCardType = 1;
    form.SetNewDocumentWizardFactory(FakeWizardFactory(answers));
    {
        TCardTypeForm picker(form, nullptr, TCardTypes().set(ctGreetingCard));
        EXPECT_EQ(picker.ModalResult(), mrOk);
        EXPECT_EQ(picker.Execute(), mrOk);
        EXPECT_EQ(picker.NewLayout(), TCardLayout::BifoldHorizontal);
        std::unique_ptr<TCard> card = picker.TakeNewCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Layout(), TCardLayout::BifoldHorizontal);
        EXPECT_FALSE(picker.isVisible());
    }
    {
        // A form without templates: blank, nothing asked.
        TCardTypeForm picker(form, nullptr, TCardTypes().set(ctForm));
        EXPECT_EQ(picker.ModalResult(), mrOk);
        std::unique_ptr<TCard> card = picker.TakeNewCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Category, ctForm);
        EXPECT_TRUE(Messages.isEmpty());
    }
    AddTemplate(QStringLiteral("Order.DTP"), QStringLiteral("Order form"), ctForm);
    {
        // No to the template question: blank.
        TCardTypeForm picker(form, nullptr, TCardTypes().set(ctForm));
        EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SUseTemplate)});
        EXPECT_EQ(picker.ModalResult(), mrOk);
        EXPECT_FALSE(picker.TemplateUsed());
    }
    Messages.clear();
    BoxAnswer = mrYes;
    WhenFormShown<TOpenTemplateForm>([](TOpenTemplateForm&) {},
                                     [](TOpenTemplateForm& chooser) { ChooseTemplate(chooser); });
    TCardTypeForm picker(form, nullptr, TCardTypes().set(ctForm));
    EXPECT_EQ(picker.ModalResult(), mrOk);
    EXPECT_TRUE(picker.TemplateUsed());
    std::unique_ptr<TCard> card = picker.TakeNewCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Description(), QStringLiteral("Order form"));
    form.SetNewDocumentWizardFactory({});
}

} // namespace

} // namespace brevanto
