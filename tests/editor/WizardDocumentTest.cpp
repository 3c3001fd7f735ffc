// Documents made from the new-document wizard's answers: every type saved,
// read back and printed, and where the objects of a few types are placed.
#include "editor/newdoc/WizardDocument.h"

#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/dialogs/PictureFile.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/app/ObjectKinds.h"
#include "editor/newdoc/CardCategories.h"
#include "editor/newdoc/WizardSheet.h"
#include "foundation/database/Address.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/printer/Printer.h"
#include "tests/editor/AddressListFixture.h"
#include "tests/editor/NewDocumentTestSupport.h"
#include "tests/editor/PrintTestSupport.h"

#include <QFile>
#include <QImage>

namespace brevanto {

namespace {

// A fixture that builds wizard documents straight from answers, with no wizard dialog shown, and
// offers helpers that collect and measure a card's objects; the base fixture supplies the scratch
// folder Dir, Print, the PDF readers and the Messages list.
class WizardDocumentTest : public CardPdfPrintTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the object kinds are registered, so every
        // document built, saved and read back in these tests can make its objects.
        CardPdfPrintTest::SetUp();
        RegisterObjectKinds();
    }

    // The document of the type from answers, in the layout the wizard gives it,
    // with the sheet the wizard gives that layout.
    std::unique_ptr<TCard> Build(TCardCategory type, const TWizardAnswers& answers) {
        // WizardLayout may replace the type's default layout, CategoryLayouts[type], by one the
        // answers choose, such as a greeting card's fold; the sheet is then taken for that chosen
        // layout.
        const TCardLayout layout = WizardLayout(type, answers, CategoryLayouts[type]);
        // No message list is passed here, so this builder suits the types that open no table;
        // BuildLabels passes one.
        return BuildWizardDocument(type, layout, answers, nullptr, WizardSheet(Wizard, layout, Printer()));
    }
    // A label document from answers on the wizard's stock.
    std::unique_ptr<TCard> BuildLabels(const TWizardAnswers& answers, QStringList& messages) {
        // The layout is fixed to Label, and the list receives any message raised while building,
        // such as a table that fails to open.
        return BuildWizardDocument(ctLabel, TCardLayout::Label, answers, &messages,
                                   WizardSheet(Wizard, TCardLayout::Label, Printer()));
    }

    // The pointers are not owned: they stay valid only while the card lives, so callers keep the
    // card alive while they use them.
    static std::vector<TCardObject*> Objects(const TCard& card) {
        std::vector<TCardObject*> objects;
        card.ForEachCardObject([&](TCardObject& obj) { objects.push_back(&obj); });
        return objects;
    }
    static std::vector<THeadlineObject*> Headlines(const TCard& card, int panel = -1) {
        std::vector<THeadlineObject*> found;
        for (TCardObject* obj : Objects(card)) {
            auto* headline = dynamic_cast<THeadlineObject*>(obj);
            // A negative panel, the default, keeps headlines from every panel; any other value
            // keeps only those on that panel.
            if (headline && (panel < 0 || obj->GetPanelIndex() == panel))
                found.push_back(headline);
        }
        return found;
    }
    // Returns the first headline whose text matches exactly, or nullptr when none does; callers
    // assert on the nullptr before using it.
    static THeadlineObject* HeadlineWithText(const TCard& card, const QString& text) {
        for (THeadlineObject* headline : Headlines(card)) {
            if (headline->Text() == text)
                return headline;
        }
        return nullptr;
    }
    static int32_t PanelHeight(const TCard& card, int panel) {
        // Only page 0 is read, the one page the tested layouts place their texts on.
        return card.GetPage(0)->GetPanel(panel)->Size().Y;
    }

    // The bytes are also written to that file in Dir, which lets a test load the same file back.
    QByteArray Saved(const TCard& card, const QString& name) { return SavedCardBytes(card, Dir.File(name)); }

    // Greeting card texts longer than any panel is wide, and a word longer than
    // that.
    static TWizardAnswers LongGreetingAnswers(bool oneWord) {
        // The filled answers are kept and only the four greeting texts are replaced, so the other
        // fields stay as in every other test.
        TWizardAnswers answers = FilledAnswers();
        answers.OutsideText = oneWord ? QStringLiteral("Congratulations-and-celebrations-for-everyone")
                                      : QStringLiteral("Happy Birthday to the best grandmother in the whole world");
        answers.InsideLeftText = QStringLiteral("With all our love and the warmest wishes for the year ahead");
        answers.InsideRightText = QStringLiteral("May your day be filled with sunshine, laughter and cake");
        answers.FromText = QStringLiteral("From Anna, Ben, Clara, David and everybody at number forty-two");
        return answers;
    }

    // The widest shown line of the headline and the height of its lines, in
    // pixels of a canvas of the resolution, measured as the lines are drawn.
    static TPoint DrawnTextSize(THeadlineObject& headline, int32_t pixelsPerInch) {
        // The 1 by 1 image is never drawn on; it only gives the canvas a surface at the requested
        // resolution.
        QImage probe(1, 1, QImage::Format_RGB32);
        TCanvas canvas(probe, pixelsPerInch);
        canvas.Font().Assign(headline.GetFont());
        TPoint size;
        for (const QString& line : headline.GetHeadlineText().Lines()) {
            TRect rect;
            // With DT_CALCRECT the call only sizes rect to fit the line and draws nothing; each
            // line is measured separately as one line.
            canvas.DrawText(line, rect, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
            size.X = std::max(size.X, rect.Width());
            size.Y += rect.Height();
        }
        return size;
    }

    // The fake wizard is what WizardSheet reads, so tests that depend on the sheet call SetAnswers
    // on it first.
    TFakeNewDocumentWizard Wizard;
};

// Every type, from the default answers and from answers in every field: its
// file reads back to the same file, and it prints; a headline's text reaches
// the paper.
TEST_F(WizardDocumentTest, EveryTypeSavesReadsBackEqualAndPrints) {
    // The default answers and then the filled answers are each run through every type.
    for (const bool filled : {false, true}) {
        const TWizardAnswers answers = filled ? FilledAnswers() : TWizardAnswers{};
        // The wizard's answers are set to match the answers passed to Build, so the sheet and the
        // document come from the same answers.
        Wizard.SetAnswers(answers);
        for (int type = 0; type < CardCategoryCount; ++type) {
            SCOPED_TRACE(testing::Message() << "type " << type << (filled ? " filled" : " default"));
            std::unique_ptr<TCard> card = Build(TCardCategory(type), answers);
            ASSERT_NE(card, nullptr);
            // The built card must record the type it was built for, and a layout inside the range
            // of known layouts.
            EXPECT_EQ(card->Category, type);
            EXPECT_LT(int(card->Layout()), CardLayoutCount);
            const QByteArray first = Saved(*card, QStringLiteral("first.DTP"));
            std::unique_ptr<TCard> reopened = LoadCardFile(Dir.File(QStringLiteral("first.DTP")));
            ASSERT_NE(reopened, nullptr);
            EXPECT_EQ(Objects(*reopened).size(), Objects(*card).size());
            // Saving the card read back must give the same bytes as the first save, so nothing is
            // lost or changed by one save and load.
            EXPECT_EQ(Saved(*reopened, QStringLiteral("second.DTP")), first);

            Print(*card, Questions);
            ASSERT_TRUE(QFile::exists(GreetingPdf()));
            EXPECT_GE(PdfPageCount(GreetingPdf()), 1);
            const std::vector<THeadlineObject*> headlines = Headlines(*card);
            // Only filled answers with at least one headline are checked, and banners are left out
            // of the text check.
            if (filled && !headlines.empty() && type != ctBanner) {
                // The first line of the first headline, before any carriage return, with its angle
                // brackets removed, is the word searched for in the PDF text.
                const QString word = headlines.front()->Text().section(u'\r', 0, 0).remove(u'<').remove(u'>');
                EXPECT_TRUE(PdfText(GreetingPdf()).contains(word)) << word.toStdString();
            }
            // The PDF is removed after each type, so the exists check on the next type sees only
            // that type's print.
            QFile::remove(GreetingPdf());
        }
    }
    // Messages gathers every message from all the prints above; one message for any type fails the
    // test.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

// Which types get objects from filled answers, and how many.
TEST_F(WizardDocumentTest, TheFillingRulesOfEachType) {
    const TWizardAnswers answers = FilledAnswers();
    Wizard.SetAnswers(answers);
    struct TCase {
        TCardCategory Type;
        size_t Objects;
    };
    // The expected object counts for filled answers; two types given by number, with no named
    // constant, must give empty documents.
    for (const TCase& c : {TCase{ctGreetingCard, 4},
                           TCase{ctNewsletter, 2},
                           TCase{ctFlyer, 3},
                           TCase{ctCertificateLandscape, 3},
                           TCase{ctCertificatePortrait, 3},
                           TCase{ctLetterhead, 2},
                           TCase{ctResume, 12},
                           TCase{ctBrochure, 0},
                           TCase{ctPoster, 3},
                           TCase{ctBusinessCard, 1},
                           TCase{ctLabel, 1},
                           TCase{ctEnvelope, 2},
                           TCase{ctBanner, 1},
                           TCase{ctForm, 0},
                           TCase{ctNcrHalfFold, 4},
                           TCase{ctNcrQuarterFold, 4},
                           TCase{ctNcrPictureCard, 3},
                           TCase{ctNcrMailingLabels, 1},
                           TCase{ctNcrReturnLabels, 1},
                           TCase{19, 0},
                           TCase{31, 0}}) {
        SCOPED_TRACE(int(c.Type));
        // The built card is a temporary that lives until the end of this statement, so the
        // pointers Objects returns are still valid when they are counted.
        EXPECT_EQ(Objects(*Build(c.Type, answers)).size(), c.Objects);
    }
}

TEST_F(WizardDocumentTest, AGreetingCardOfLayout0HasItsInsideTextsInside) {
    TWizardAnswers answers = FilledAnswers();
    answers.GreetingCardType = 0;
    auto card = Build(ctGreetingCard, answers);
    // Choice 0 must give the vertical bifold, whose panels 0, 1 and 2 hold the texts below.
    ASSERT_EQ(card->Layout(), TCardLayout::BifoldVertical);
    THeadlineObject* outside = HeadlineWithText(*card, QStringLiteral("Outside"));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->GetPanelIndex(), 0);
    EXPECT_EQ(outside->Bounds().Left, 50);
    // The outside text starts halfway down the front panel.
    EXPECT_EQ(outside->Bounds().Top, PanelHeight(*card, 0) / 2);
    EXPECT_EQ(outside->GetFont().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(outside->GetFont().Size(), 36);

    THeadlineObject* insideLeft = HeadlineWithText(*card, QStringLiteral("InsideLeft"));
    ASSERT_NE(insideLeft, nullptr);
    EXPECT_EQ(insideLeft->GetPanelIndex(), 1);
    EXPECT_TRUE(insideLeft->CenterV);
    // Centred vertically, to the pixel.
    EXPECT_LE(std::abs(insideLeft->Bounds().Top + insideLeft->Bounds().Bottom - PanelHeight(*card, 1)), 1);
    THeadlineObject* insideRight = HeadlineWithText(*card, QStringLiteral("InsideRight"));
    ASSERT_NE(insideRight, nullptr);
    EXPECT_EQ(insideRight->GetPanelIndex(), 2);
    // The inside right text starts a third of the way down and the from text two thirds down, both
    // by integer division: a height of 1100 gives 366 and 733.
    EXPECT_EQ(insideRight->Bounds().Top, PanelHeight(*card, 2) / 3);
    THeadlineObject* from = HeadlineWithText(*card, QStringLiteral("FromText"));
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->GetPanelIndex(), 2);
    EXPECT_EQ(from->Bounds().Top, PanelHeight(*card, 2) * 2 / 3);
    EXPECT_EQ(from->GetFont().Size(), 18);
}

TEST_F(WizardDocumentTest, AGreetingCardOfLayout6HasNoInsideTextsAndItsFromTextOnTheFront) {
    TWizardAnswers answers = FilledAnswers();
    answers.GreetingCardType = 6;
    auto card = Build(ctGreetingCard, answers);
    // Choice 6 must give the landscape certificate layout, with its one front panel.
    ASSERT_EQ(card->Layout(), TCardLayout::CertificateLandscape);
    EXPECT_EQ(HeadlineWithText(*card, QStringLiteral("InsideLeft")), nullptr);
    EXPECT_EQ(HeadlineWithText(*card, QStringLiteral("InsideRight")), nullptr);
    THeadlineObject* outside = HeadlineWithText(*card, QStringLiteral("Outside"));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->Bounds().Top, PanelHeight(*card, 0) / 3);
    THeadlineObject* from = HeadlineWithText(*card, QStringLiteral("FromText"));
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->GetPanelIndex(), 0);
    // With no inside panel, the from text sits on panel 0, two thirds down, under the outside text
    // at one third.
    EXPECT_EQ(from->Bounds().Top, PanelHeight(*card, 0) * 2 / 3);
}

// Every greeting card choice gives the quarter-fold card one of its two
// layouts, by the direction of its fold.
TEST_F(WizardDocumentTest, TheQuarterFoldCardTakesTheLayoutOfItsFoldDirection) {
    const TCardLayout vertical = TCardLayout::NcrQuarterFoldVertical;
    const TCardLayout horizontal = TCardLayout::NcrQuarterFoldHorizontal;
    // The layout expected for each of the eight greeting card choices, indexed by choice.
    const TCardLayout expected[8] = {vertical, horizontal, vertical,   horizontal,
                                     vertical, horizontal, horizontal, vertical};
    for (int choice = 0; choice < 8; ++choice) {
        SCOPED_TRACE(choice);
        TWizardAnswers answers = FilledAnswers();
        answers.GreetingCardType = choice;
        // The vertical layout is passed as the default, so a horizontal result shows that the
        // choice changed it.
        EXPECT_EQ(WizardLayout(ctNcrQuarterFold, answers, vertical), expected[choice]);
        auto card = Build(ctNcrQuarterFold, answers);
        EXPECT_EQ(card->Layout(), expected[choice]);
        // Whatever the fold, an InsideRight headline must be present.
        EXPECT_NE(HeadlineWithText(*card, QStringLiteral("InsideRight")), nullptr);
    }
}

TEST_F(WizardDocumentTest, AResumeWithoutTextHasItsNameAlone) {
    // Every answer is left at its default except the name, so the name is the only object.
    TWizardAnswers answers;
    answers.ResumeName = QStringLiteral("Jo Smith");
    auto card = Build(ctResume, answers);
    const auto objects = Objects(*card);
    ASSERT_EQ(objects.size(), 1u);
    auto* name = dynamic_cast<THeadlineObject*>(objects[0]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), QStringLiteral("Jo Smith"));
    EXPECT_EQ(name->Bounds().Left, 150);
    EXPECT_EQ(name->Bounds().Top, 150);
    EXPECT_EQ(name->GetFont().Size(), 20);
    // The name is set in 20 point bold at 150, 150.
    EXPECT_TRUE(name->GetFont().Style().Contains(fsBold));
}

// The sections follow each other 800 / 6 hundredths apart, each text under its
// title.
TEST_F(WizardDocumentTest, AResumeWithEveryTextHasItsSectionsSpacedEvenly) {
    TWizardAnswers answers = FilledAnswers();
    answers.ResumeObjective = 1;
    auto card = Build(ctResume, answers);
    ASSERT_EQ(Objects(*card).size(), 12u);
    THeadlineObject* address = HeadlineWithText(*card, QStringLiteral("Section0"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->Bounds().Left, 150);
    EXPECT_GT(address->Bounds().Top, 150);
    EXPECT_EQ(address->GetFont().Name(), QStringLiteral("Times New Roman"));
    // Integer division gives a spacing of 133, so section 3's title is expected 399 below the top
    // of Section0's text.
    const int32_t spacing = 800 / 6;
    const QString titles[5] = {QStringLiteral("Summary:"), QStringLiteral("Experience:"),
                               QStringLiteral("Education:"), QStringLiteral("Skills, Interests:"),
                               QStringLiteral("References:")};
    for (int section = 1; section <= 5; ++section) {
        SCOPED_TRACE(section);
        THeadlineObject* title = HeadlineWithText(*card, titles[section - 1]);
        THeadlineObject* text = HeadlineWithText(*card, QStringLiteral("Section%1").arg(section));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(text, nullptr);
        const int32_t y = address->Bounds().Top + section * spacing;
        EXPECT_EQ(title->Bounds().Left, 100);
        EXPECT_EQ(title->Bounds().Top, y);
        EXPECT_TRUE(title->GetFont().Style().Contains(fsUnderline));
        EXPECT_EQ(text->Bounds().Left, 150);
        // Each section's text starts exactly where its title ends, its top equal to the title's
        // top plus the title's height.
        EXPECT_EQ(text->Bounds().Top, y + title->Bounds().Height());
    }
}

TEST_F(WizardDocumentTest, AnEnvelopeHasItsReturnAddressTopLeftAndItsMailingAddressCentred) {
    const TWizardAnswers answers = FilledAnswers();
    auto card = Build(ctEnvelope, answers);
    THeadlineObject* sender = HeadlineWithText(*card, answers.ReturnAddress);
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->Bounds().Left, 50);
    EXPECT_EQ(sender->Bounds().Top, 25);
    EXPECT_EQ(sender->GetHeadlineText().Alignment(), taLeftJustify);
    THeadlineObject* addressee = HeadlineWithText(*card, answers.MailingAddress);
    ASSERT_NE(addressee, nullptr);
    EXPECT_TRUE(addressee->CenterH);
    EXPECT_EQ(addressee->Bounds().Top, 200);
    const int32_t width = card->GetPage(0)->GetPanel(0)->Size().X;
    // The left and right edges add up to the panel width, give or take 1, which is what horizontal
    // centring requires.
    EXPECT_LE(std::abs(addressee->Bounds().Left + addressee->Bounds().Right - width), 1);
}

// A label document takes its sheet from the wizard's stock and its text, in the
// border of the border page, from the alike text or the merge text.
TEST_F(WizardDocumentTest, ALabelShowsTheAlikeTextOrTheMergeTextOnTheStocksSheet) {
    // The same label is built once with all labels alike and once for merging.
    for (const bool alike : {true, false}) {
        SCOPED_TRACE(alike);
        TWizardAnswers answers = FilledAnswers();
        answers.AllLabelsSame = alike;
        auto card = Build(ctLabel, answers);
        // The sheet must equal the wizard stock's geometry field by field.
        EXPECT_EQ(card->Sheet, (TSheetGeometry{19, 50, 263, 100, 275, 100, 3, 10}));
        const auto headlines = Headlines(*card);
        ASSERT_EQ(headlines.size(), 1u);
        // With all labels alike the headline shows LabelText, otherwise MergeLabelText.
        EXPECT_EQ(headlines[0]->Text(), alike ? answers.LabelText : answers.MergeLabelText);
        EXPECT_TRUE(headlines[0]->CenterH);
        EXPECT_TRUE(headlines[0]->CenterV);
        EXPECT_EQ(headlines[0]->GetHeadlineText().BorderSize(), 2);
        EXPECT_EQ(headlines[0]->GetFont().Size(), 10);
        // Only the merge label carries a replacement; the alike label carries none.
        EXPECT_EQ(headlines[0]->Replacements().Count(), alike ? 0 : 1);
    }
}

// Merge labels print one label per record of the wizard's table.
TEST_F(WizardDocumentTest, MergeLabelsPrintTheRecordsOfTheWizardsTable) {
    {
        // This scratch card exists only for ConnectMergeTable to set up a table of three records;
        // the block ends it before the labels are built.
        TCard scratch(TCardLayout::CertificatePortrait, 0);
        ConnectMergeTable(scratch, 3);
    }
    TWizardAnswers answers = FilledAnswers();
    answers.AllLabelsSame = false;
    answers.LabelTableFile = Dir.File(QStringLiteral("merge.DB"));
    QStringList messages;
    auto card = BuildLabels(answers, messages);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(card->DatabaseFile(), answers.LabelTableFile);
    Print(*card, Questions);
    const QString text = PdfText(GreetingPdf());
    // Each record must reach the PDF, so all three of R1, R2 and R3 must appear in its text.
    for (const char* name : {"R1", "R2", "R3"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << text.toStdString();
}

TEST_F(WizardDocumentTest, AddressBookLabelsMergeTheAddressBook) {
    // The address book is a vCard file of two cards; the labels must print both full names.
    SetAddressBookLocation(Dir.WriteFile(QStringLiteral("book.vcf"),
                                         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nEND:VCARD\r\n"
                                         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob Ray\r\nEND:VCARD\r\n"));
    TWizardAnswers answers = FilledAnswers();
    answers.AllLabelsSame = false;
    answers.UseAddressBook = true;
    // The merge text is only the <Display> field, so each label shows one name.
    answers.MergeLabelText = QStringLiteral("<Display>");
    QStringList messages;
    auto card = BuildLabels(answers, messages);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // Using the address book must be recorded on the card, not just in the answers.
    EXPECT_TRUE(card->UsesAddressBook());
    Print(*card, Questions);
    const QString text = PdfText(GreetingPdf());
    EXPECT_TRUE(text.contains(QStringLiteral("Ann Lee"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bob Ray"))) << text.toStdString();
    card.reset();
    // The address book location is set back to empty at the end, so later tests do not read this
    // book.
    SetAddressBookLocation(QString());
}

// The address list of 30 people as one .vcf file and as a folder of one file
// each, taken by the wizard's labels from the address book: every record's
// name, street and city is printed whole, once.
TEST_F(WizardDocumentTest, AddressBookLabelsPrintEveryLetterOfEveryCard) {
    for (const TAddressListForm form : {TAddressListForm::VCardFile, TAddressListForm::VCardFolder}) {
        SCOPED_TRACE(AddressFormName(form).toStdString());
        // The same 30 records are written in each form, and the book is pointed at what was
        // written.
        SetAddressBookLocation(WriteAddressList(form, Dir.File(AddressFormName(form))));
        TWizardAnswers answers = FilledAnswers();
        answers.AllLabelsSame = false;
        answers.UseAddressBook = true;
        // The merge text spans three lines, one each for the <Display>, <Address> and <City>
        // fields.
        answers.MergeLabelText = QStringLiteral("<Display>\r\n<Address>\r\n<City>");
        QStringList messages;
        auto labels = BuildLabels(answers, messages);
        ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        Print(*labels, Questions);
        const QString text = PdfText(GreetingPdf());
        for (const TAddress& a : AddressList()) {
            // Each name must be printed exactly once, which catches a record that was left out or
            // printed twice; street and city need only appear.
            EXPECT_EQ(text.count(a.Name()), 1) << a.Name().toStdString();
            EXPECT_TRUE(text.contains(a.Address)) << a.Address.toStdString();
            EXPECT_TRUE(text.contains(a.City)) << a.City.toStdString();
        }
        // The labels are released before the next form moves the address book location.
        labels.reset();
    }
    SetAddressBookLocation(QString());
}

// A table that cannot be opened: the labels are made without it, and the user
// is told.
TEST_F(WizardDocumentTest, ALabelTableThatCannotBeOpenedIsReported) {
    TWizardAnswers answers = FilledAnswers();
    // The table file does not exist, so opening it must fail.
    answers.LabelTableFile = Dir.File(QStringLiteral("missing.DB"));
    QStringList messages;
    auto card = BuildLabels(answers, messages);
    ASSERT_NE(card, nullptr);
    // The file name is kept on the card even though the table could not be opened.
    EXPECT_EQ(card->DatabaseFile(), answers.LabelTableFile);
    // Exactly one message must be raised, and it must start with the database error text.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("Error opening database")))
        << messages.front().toStdString();
    // The label is still made with its single headline.
    EXPECT_EQ(Headlines(*card).size(), 1u);
}

TEST_F(WizardDocumentTest, ABannerIsAsWideAsItsTextInFiveHundredPoints) {
    TWizardAnswers answers = FilledAnswers();
    answers.BannerText = QStringLiteral("Happy Birthday");
    // The wizard gets the same answers, since the banner's sheet is taken from the wizard.
    Wizard.SetAnswers(answers);
    auto card = Build(ctBanner, answers);
    // More than one sheet across: the banner's sheet is wider than one page.
    EXPECT_GT(card->Sheet.Across, 1);
    const auto headlines = Headlines(*card);
    ASSERT_EQ(headlines.size(), 1u);
    EXPECT_EQ(headlines[0]->Text(), answers.BannerText);
    // The text is set at 500 points, one headline centred both ways.
    EXPECT_EQ(headlines[0]->GetFont().Size(), 500);
    EXPECT_TRUE(headlines[0]->CenterH);
    EXPECT_TRUE(headlines[0]->CenterV);
}

TEST_F(WizardDocumentTest, ANewsletterHasAFrameUnderItsHeadline) {
    auto card = Build(ctNewsletter, FilledAnswers());
    const auto objects = Objects(*card);
    ASSERT_EQ(objects.size(), 2u);
    // The frame is expected as the second object that ForEachCardObject visits, after the
    // headline.
    auto* frame = dynamic_cast<TRichTextObject*>(objects[1]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Bounds().Left, 50);
    EXPECT_EQ(frame->Bounds().Top, 150);
    // The frame must not be transparent.
    EXPECT_FALSE(frame->Transparent());
}

TEST_F(WizardDocumentTest, AFlyerShowsThePictureAtItsOwnSizeCentred) {
    auto card = Build(ctFlyer, FilledAnswers());
    TPictureObject* picture = nullptr;
    for (TCardObject* obj : Objects(*card))
        picture = picture ? picture : dynamic_cast<TPictureObject*>(obj);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->CenterH);
    EXPECT_EQ(picture->Bounds().Top, 250);
    // The sample picture keeps its own size of 40 by 30, with only its top fixed at 250.
    EXPECT_EQ(picture->Bounds().Width(), 40);
    EXPECT_EQ(picture->Bounds().Height(), 30);
}

// A camera photo of 6000 x 4000 pixels on a flyer: it fits between the
// headline and the text with its proportions kept, keeps 300 pixels an inch at
// that size, and the document stays under 10 MB.
TEST_F(WizardDocumentTest, ACameraPhotoOnAFlyerFitsItsPlaceAndKeepsTheDocumentSmall) {
    const QString photo = Dir.File(QStringLiteral("photo.jpg"));
    {
        // A plain 6000 by 4000 image, filled with one colour, is enough for a 3 to 2 photo at
        // camera size.
        QImage image(6000, 4000, QImage::Format_RGB32);
        image.fill(qRgb(90, 140, 60));
        image.setDotsPerMeterX(2835); // 72 pixels an inch, as cameras say
        image.setDotsPerMeterY(2835);
        ASSERT_TRUE(image.save(photo, "JPEG"));
    }
    TWizardAnswers answers = FilledAnswers();
    // The photo is read from disk into the answers, as the wizard does with the file a user picks.
    answers.Picture = ReadPictureFile(photo);
    auto card = Build(ctFlyer, answers);

    TPictureObject* picture = nullptr;
    for (TCardObject* obj : Objects(*card))
        picture = picture ? picture : dynamic_cast<TPictureObject*>(obj);
    ASSERT_NE(picture, nullptr);
    const TRect placed = picture->Bounds();
    const int32_t panelWidth = card->GetPage(0)->GetPanel(0)->Size().X;
    EXPECT_EQ(placed.Top, 250);
    // The picture must stay between its top at 250 and the text at 700, and inside a 50 margin on
    // each side.
    EXPECT_LE(placed.Bottom, 700) << "above the flyer's text";
    EXPECT_GE(placed.Left, 50);
    EXPECT_LE(placed.Right, panelWidth - 50);
    // A 3 to 2 image means twice the width equals three times the height; a tolerance of 3 allows
    // for rounding, so 600 by 400 passes and 600 by 398 fails.
    EXPECT_NEAR(placed.Width() * 2, placed.Height() * 3, 3) << "its proportions kept";
    const auto& bitmap = dynamic_cast<const TBitmap&>(*picture->Graphic());
    // Bounds are hundredths of an inch, and the pixel count is rounded up: a width of 401 gives
    // (120300 + 99) / 100 = 1203 pixels.
    EXPECT_EQ(bitmap.Width(), (placed.Width() * 300 + 99) / 100) << "300 pixels an inch";
    EXPECT_EQ(bitmap.Height(), (placed.Height() * 300 + 99) / 100);
    // The original size is the placed size, so the picture counts as shown at its own size.
    EXPECT_EQ(picture->OriginalSizeBounds(), placed);

    const QByteArray saved = Saved(*card, QStringLiteral("flyer.lcp"));
    // Stored at 300 pixels an inch rather than at the camera's full size, the saved document must
    // stay under 10 million bytes.
    EXPECT_LT(saved.size(), 10'000'000);
}

// On every fold layout the wizard offers, each text it places lies on its
// panel, within the printable part and clear of the other texts there, whole
// (every word kept, in order), and its lines as wide as they are drawn fit the
// object.
TEST_F(WizardDocumentTest, EveryTextFitsItsPanelOnEveryFoldLayout) {
    struct TCase {
        TCardCategory Type;
        int Choice;
    };
    std::vector<TCase> cases;
    // All eight greeting card choices are run, and then the quarter fold in one vertical and one
    // horizontal choice, as the expected table above lists.
    for (int choice = 0; choice < 8; ++choice)
        cases.push_back({ctGreetingCard, choice});
    cases.push_back({ctNcrQuarterFold, 0});
    cases.push_back({ctNcrQuarterFold, 1});
    // The texts are run once as sentences and once with an outside text that is a single long
    // word.
    for (const bool oneWord : {false, true}) {
        for (const TCase& c : cases) {
            TWizardAnswers answers = LongGreetingAnswers(oneWord);
            answers.GreetingCardType = c.Choice;
            auto card = Build(c.Type, answers);
            SCOPED_TRACE(testing::Message() << "type " << int(c.Type) << " layout " << int(card->Layout())
                                            << (oneWord ? " one word" : ""));
            const QString texts[] = {answers.OutsideText, answers.InsideLeftText, answers.InsideRightText,
                                     answers.FromText};
            const auto headlines = Headlines(*card);
            // Every layout must place at least two headlines.
            ASSERT_GE(headlines.size(), 2u);
            for (THeadlineObject* headline : headlines) {
                // The line breaks are turned back into spaces, so a text broken only between words
                // equals its answer; a word broken inside, or any word lost, fails the match
                // below.
                const QString text = QString(headline->Text()).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                SCOPED_TRACE(text.toStdString());
                // The rejoined text must equal one of the four answers.
                EXPECT_NE(std::find(std::begin(texts), std::end(texts), text), std::end(texts));
                const TCardPanel& panel = *card->GetPage(0)->GetPanel(headline->GetPanelIndex());
                const TRect b = headline->Bounds();
                EXPECT_GE(b.Left, 0);
                EXPECT_GE(b.Top, 0);
                // The left and top edges are only kept at or past 0, while the right and bottom
                // edges must stay inside the panel's margins.
                EXPECT_LE(b.Right, panel.Size().X - panel.Margins().Right);
                EXPECT_LE(b.Bottom, panel.Size().Y - panel.Margins().Bottom);
                // The text is measured at the screen's resolution and compared with the screen
                // rectangle, both in screen pixels.
                const TPoint drawn = DrawnTextSize(*headline, ScreenPixelsPerInch());
                EXPECT_LE(drawn.X, headline->GetScreenRect().Width());
                EXPECT_LE(drawn.Y, headline->GetScreenRect().Height());
            }
            // Texts that share a panel do not overlap.
            for (THeadlineObject* upper : headlines) {
                for (THeadlineObject* lower : headlines) {
                    // Each pair on the same panel is checked once, with the upper one starting
                    // strictly higher; two texts with the same top are not compared.
                    if (upper->GetPanelIndex() == lower->GetPanelIndex() &&
                        upper->Bounds().Top < lower->Bounds().Top) {
                        EXPECT_LE(upper->Bounds().Bottom, lower->Bounds().Top) << upper->Text().toStdString();
                    }
                }
            }
        }
    }
}

// The quadfold's outside text printed: each of its lines no wider than the
// front panel, every word on the paper.
TEST_F(WizardDocumentTest, TheQuadfoldsOutsideTextPrintsWithinItsPanel) {
    TWizardAnswers answers = LongGreetingAnswers(false);
    answers.GreetingCardType = 4;
    Wizard.SetAnswers(answers);
    auto card = Build(ctGreetingCard, answers);
    // Choice 4 must give the vertical quadfold.
    ASSERT_EQ(card->Layout(), TCardLayout::QuadfoldVertical);
    THeadlineObject* outside = nullptr;
    // The first headline on panel 0, the front, is taken as the outside text.
    for (THeadlineObject* headline : Headlines(*card, 0))
        outside = outside ? outside : headline;
    ASSERT_NE(outside, nullptr);
    // Its lines broken, it keeps most of its size.
    EXPECT_GT(outside->Text().count(QStringLiteral("\r\n")), 1);
    EXPECT_LE(outside->GetFont().Size(), 36);
    // Breaking the lines keeps the font between 30 and 36 points rather than shrinking it far
    // below 36.
    EXPECT_GE(outside->GetFont().Size(), 30);
    Print(*card, Questions);
    // The PDF text is simplified so words split across lines are still found.
    const QString text = PdfText(GreetingPdf()).simplified();
    for (const QString& word : answers.OutsideText.split(u' '))
        EXPECT_TRUE(text.contains(word)) << word.toStdString();
    // Panel width in hundredths of an inch turns into points at 72 to the inch: 425 gives 306
    // points.
    const double panelPoints = card->GetPage(0)->GetPanel(0)->Size().X * 72.0 / 100;
    int outsideLines = 0;
    for (const TPdfTextBlock& block : PdfTextBlocks(GreetingPdf())) {
        for (qsizetype i = 0; i < block.Lines.size(); ++i) {
            // PDF lines that are not part of the outside text, such as the other texts, are
            // skipped.
            if (!answers.OutsideText.contains(block.Lines[i]))
                continue;
            ++outsideLines;
            EXPECT_LE(block.Widths[i], panelPoints) << block.Lines[i].toStdString();
        }
    }
    // At least two of the printed lines must come from the outside text, each no wider than the
    // front panel.
    EXPECT_GE(outsideLines, 2);
}

} // namespace

} // namespace brevanto
