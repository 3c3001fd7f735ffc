#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/MainFormServices.h"

#include <array>
#include <functional>
#include <memory>

#include <QString>

class QWidget;
class TGraphic;

namespace brevanto {

// What the new-document wizard was told, page by page, as the type picker reads
// it to build the document. Choices are the indexes of the wizard's radio groups;
// texts are as typed (memos with CR LF between their lines).
struct TWizardAnswers {
    // Fold layouts: the greeting card and brochure choices (0 to 7), the business
    // card arrangement (0 to 2).
    int GreetingCardType = 0;
    int BrochureType = 0;
    int BusinessCardType = 0;

    // Greeting card texts.
    QString OutsideText;
    QString InsideLeftText;
    QString InsideRightText;
    QString FromText;

    QString NewsletterHeadline;
    QString FlyerHeadline;
    QString FlyerText;
    // Award and certificate texts, for the landscape and the portrait page.
    QString MainTextLandscape;
    QString SecondaryTextLandscape;
    QString MainTextPortrait;
    QString SecondaryTextPortrait;

    // Letterhead; the address position: 0 directly under the name, 1 at the
    // bottom of the page.
    QString LetterCompany;
    QString LetterAddress1;
    QString LetterAddress2;
    QString LetterPhone;
    int LetterAddressPosition = 0;

    QString PosterHeadline;
    QString PosterText;

    // Envelope.
    QString ReturnAddress;
    QString MailingAddress;

    QString BannerText;

    // Business card.
    QString CardName;
    QString CardCompanyName;
    QString CardTitle;
    QString CardAddress1;
    QString CardAddress2;
    QString CardPhone;

    // Résumé: the type (0 to 4), the name, the address-and-phone memo followed by
    // the five section memos, "Objective" (0) or "Summary" (1), the titles of the
    // second to fifth section as the section choosers give them (ending in ":",
    // or empty when no box is checked), and the title formatting (0 flush left,
    // 1 left column, 2 centred).
    int ResumeType = 0;
    QString ResumeName;
    std::array<QString, 6> ResumeTexts;
    int ResumeObjective = 0;
    std::array<QString, 4> ResumeSectionTitles;
    int ResumeTitleFormatting = 0;

    // Labels: the category (0 to 3, -1 when the category page was not shown) and
    // its sub-category; whether all labels are alike; the label text typed for
    // alike labels; the merge text built from the chosen fields.
    int LabelCategory = -1;
    int LabelSubCategory = 0;
    bool AllLabelsSame = true;
    QString LabelText;
    QString MergeLabelText;
    // The merge database: the address book, or the label table's full path
    // (empty when none is open).
    bool UseAddressBook = false;
    QString LabelTableFile;

    // The border page: palette index and size.
    int BorderColor = 0;
    int BorderSize = 0;

    // The picture chosen on the picture page, loaded; null when none was chosen.
    std::shared_ptr<TGraphic> Picture;
};

// The new-document wizard as the type picker and the main window's change of
// label stock run it. While it is open the main window hands it to the card
// model (NewDocumentWizard), which reads the chosen label stock and the banner
// from it.
class TNewDocumentWizard : public TNewDocumentWizardServices {
public:
    // Shows the wizard modally; true when it closed with Create.
    virtual bool Execute() = 0;
    // What the pages hold now.
    virtual TWizardAnswers Answers() const = 0;
};

// Makes the wizard for a document of the given type; with changeLabelType, only
// its label pages are run for the label document that is open.
using TNewDocumentWizardFactory = std::function<std::unique_ptr<TNewDocumentWizard>(
    QWidget* parent, TCardCategory type, bool changeLabelType)>;

} // namespace brevanto
