/*
 * Gives the new-document tests a wizard whose Execute returns a preset Create flag and whose
 * answers, label stock and drawing canvas come from plain fields. It also provides a factory that
 * hands out such wizards, a fully answered TWizardAnswers, and helpers that end the type picker or
 * template chooser so no modal form is left waiting. The NewDocumentTest fixture registers object
 * kinds, records every message box and writes catalogued templates into the main form's template
 * folder.
 */
#include "tests/editor/NewDocumentTestSupport.h"

#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/TemplateTable.h"
#include "editor/app/ObjectKinds.h"
#include "editor/newdoc/CardType.h"
#include "editor/newdoc/OpenTemp.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Bitmap.h"

#include <QColor>
#include <QDir>

namespace brevanto {

// FCanvas is built over FImage, so FImage must be constructed first; the header declares FImage
// before FCanvas, which makes the initialiser order hold.
TFakeNewDocumentWizard::TFakeNewDocumentWizard(TWizardAnswers answers)
    : LabelStock(Avery5160Stock()), FAnswers(std::move(answers)), FImage(100, 100, QImage::Format_RGB32),
      FCanvas(FImage) {}

// Executions lets a test count how often the wizard was shown, and WhileShown runs test work at
// the point the real dialog would be modal.
bool TFakeNewDocumentWizard::Execute() {
    ++Executions;
    if (WhileShown)
        WhileShown();
    return Create;
}

// The keys are the column names LabelStockValue looks up; 3 across by 10 down gives 30 labels a
// sheet.
QMap<QString, QVariant> Avery5160Stock() {
    return {{QStringLiteral("SpacingLeft"), 0.1875}, {QStringLiteral("SpacingTop"), 0.5},
            {QStringLiteral("LabelWidth"), 2.625},   {QStringLiteral("LabelHeight"), 1.0},
            {QStringLiteral("SpacingWidth"), 2.75},  {QStringLiteral("SpacingHeight"), 1.0},
            {QStringLiteral("NumAcross"), 3},        {QStringLiteral("NumDown"), 10}};
}

// Each text is the name of its own field, so a test can tell which answer landed in which object.
TWizardAnswers FilledAnswers() {
    TWizardAnswers a;
    a.OutsideText = QStringLiteral("Outside");
    a.InsideLeftText = QStringLiteral("InsideLeft");
    a.InsideRightText = QStringLiteral("InsideRight");
    a.FromText = QStringLiteral("FromText");
    a.NewsletterHeadline = QStringLiteral("NewsHeadline");
    a.FlyerHeadline = QStringLiteral("FlyerHeadline");
    a.FlyerText = QStringLiteral("FlyerText");
    a.MainTextLandscape = QStringLiteral("MainLandscape");
    a.SecondaryTextLandscape = QStringLiteral("SecondaryLandscape");
    a.MainTextPortrait = QStringLiteral("MainPortrait");
    a.SecondaryTextPortrait = QStringLiteral("SecondaryPortrait");
    a.LetterCompany = QStringLiteral("Company");
    a.LetterAddress1 = QStringLiteral("Street");
    a.LetterAddress2 = QStringLiteral("Town");
    a.LetterPhone = QStringLiteral("Phone");
    a.PosterHeadline = QStringLiteral("PosterHeadline");
    a.PosterText = QStringLiteral("PosterText");
    // The "\r\n" separators give a two-line return address and a three-line mailing address.
    a.ReturnAddress = QStringLiteral("Sender\r\nSenderStreet");
    a.MailingAddress = QStringLiteral("Addressee\r\nAddresseeStreet\r\nAddresseeTown");
    a.BannerText = QStringLiteral("Banner");
    a.CardName = QStringLiteral("CardName");
    a.CardCompanyName = QStringLiteral("CardCompany");
    a.CardTitle = QStringLiteral("CardTitle");
    a.CardAddress1 = QStringLiteral("CardStreet");
    a.CardAddress2 = QStringLiteral("CardTown");
    a.CardPhone = QStringLiteral("CardPhone");
    a.ResumeName = QStringLiteral("ResumeName");
    // The array's size comes from its type; the entries become "Section0", "Section1" and so on.
    for (size_t i = 0; i < a.ResumeTexts.size(); ++i)
        a.ResumeTexts[i] = QStringLiteral("Section%1").arg(i);
    a.ResumeSectionTitles = {QStringLiteral("Experience:"), QStringLiteral("Education:"),
                             QStringLiteral("Skills, Interests:"), QStringLiteral("References:")};
    a.LabelText = QStringLiteral("LabelText");
    a.MergeLabelText = QStringLiteral("<Name>");
    a.BorderColor = 4;
    // This is the value the fake's BorderSize override returns.
    a.BorderSize = 2;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    // The picture is held by shared_ptr, so every copy of these answers, including each one the
    // factory captures, shares one bitmap.
    a.Picture = std::make_shared<TBitmap>(TBitmap::FromImage(image));
    return a;
}

TNewDocumentWizardFactory FakeWizardFactory(TWizardAnswers answers, bool create,
                                            std::function<void(TFakeNewDocumentWizard&)> made) {
    // The lambda captures answers, create and made by value, so the factory outlives this call; it
    // ignores its parent, category and flag arguments. Every call builds a fresh wizard, and made
    // runs after Create is set, so it can still change Create, WhileShown or LabelStock.
    return [=](QWidget*, TCardCategory, bool) {
        auto wizard = std::make_unique<TFakeNewDocumentWizard>(answers);
        wizard->Create = create;
        if (made)
            made(*wizard);
        return wizard;
    };
}

void ClickToEnd(TCardTypeForm& picker, TBitBtn* button) {
    // A Qt button's click() does nothing while it is disabled, so clicking anyway would leave the
    // picker open and its modal loop waiting.
    if (!button->isEnabled()) {
        ADD_FAILURE() << button->text().toStdString() << " is disabled";
        picker.Cancel->click();
        return;
    }
    button->click();
}

void ChooseTemplate(TOpenTemplateForm& chooser) {
    // The chooser may refuse OK, for example when no template could be read, and then stays
    // visible.
    chooser.done(mrOk);
    if (chooser.isVisible()) {
        ADD_FAILURE() << "the template chooser stayed open";
        chooser.done(mrCancel);
    }
}

void NewDocumentTest::SetUp() {
    // The base SetUp runs first so the main window exists before kinds are registered and the hook
    // is installed.
    MainFormTest::SetUp();
    RegisterObjectKinds();
    // The hook reads BoxAnswer each time a box is raised, so a test may change it after SetUp, as
    // the delete tests do with mrYes.
    SetMessageDialogHook([this](const TMessageDialogRequest& request) {
        Messages.append(request.Msg);
        return BoxAnswer;
    });
}

QString NewDocumentTest::AddTemplate(const QString& name, const QString& description, TCardCategory type,
                                     bool withPreview, TCardLayout layout) {
    // mkpath creates the folder and any missing parents, and succeeds if it already exists.
    QDir().mkpath(Form->TemplateFolder());
    TCard card(layout, type);
    card.SetDescription(description);
    TCardStoreOptions options;
    options.SavePreview = withPreview;
    // The name is used exactly as given, so its case on disk is kept; the returned full path lets
    // tests check the file.
    const QString path = Form->TemplateFolder() + u'/' + name;
    SaveCardFile(path, card, options);
    Form->TemplateTable()->AddTemplate(name, description, type);
    return path;
}

bool NewDocumentTest::SelectType(TCardTypeForm& picker, TCardCategory type) {
    // indexOf gives -1 when the type is not listed.
    const int index = ListedTypes(picker).indexOf(int(type));
    if (index < 0)
        return false;
    picker.List->SetItemIndex(index);
    picker.ListClick();
    return true;
}

QList<int> NewDocumentTest::ListedTypes(const TCardTypeForm& picker) {
    QList<int> types;
    // Each row's attached object holds its category as an int, which is why SelectType compares
    // against int(type).
    for (int i = 0; i < picker.List->Count(); ++i)
        types.append(picker.List->Objects(i).toInt());
    return types;
}

} // namespace brevanto
