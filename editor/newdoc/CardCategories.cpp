/*
 * Keeps the document types as parallel tables indexed by type number: Categories for names and
 * picture names, CategoryLayouts for the starting layout, and CategoryGroups for contiguous ranges
 * of numbers. The name, picture-name and picture lookups check the number with IsCategory and give
 * an empty name or a null image when it is out of range. CategoryBitmap draws each picture name
 * once and keeps it, so types that share a name share one image. WizardLayout turns the wizard's
 * answers into a layout for the types whose wizard asks for one.
 */
#include "editor/newdoc/CardCategories.h"

#include "editor/newdoc/CategoryPictures.h"
#include "editor/newdoc/NewDocumentWizard.h"

#include <algorithm>
#include <map>

namespace brevanto {

namespace {

using L = TCardLayout;

struct TCategoryInfo {
    const char* Name;
    const char* Picture;
};

// The entries follow the type numbers of the ct constants: entry 9 is the business card and entry
// 19 the first photo sheet. The picture names are the keys DrawCategoryPicture looks up.
constexpr std::array<TCategoryInfo, CardCategoryCount> Categories{{
    {"Greeting Card", "ctGreetingCard"},
    {"Newsletter", "ctNewsletter"},
    {"Flyer", "ctFlyer"},
    {"Award/Certificate (Landscape)", "ctCertificateL"},
    {"Award/Certificate (Portrait)", "ctCertificateP"},
    {"Letterhead", "ctLetterhead"},
    {"Resum\u00e9", "ctResume"},
    {"Brochure", "ctBrochure"},
    {"Poster/Sign", "ctPoster"},
    {"Business Card", "ctBusinessCard"},
    {"Label", "ctLabel"},
    {"Envelope", "ctEnvelope"},
    {"Banner", "ctBanner"},
    {"Form", "ctForm"},
    {"NCR Half-Fold Greeting Card", "ctGreetingCard"},
    {"NCR Quarter-Fold Note Card", "ctGreetingCard"},
    {"NCR Picture Card (3 Up)", "ctPicture"},
    {"NCR Mailing Labels", "ctLabel"},
    {"NCR Return Address Labels", "ctLabel"},
    {"Kodak EK-PH-001, 1-up (8 x 10)", "ctPicture"},
    {"Kodak EK-PH-002, 2-up (5 x 7)", "ctPicture"},
    {"Kodak EK-PH-003, 2-up (4 x 6)", "ctPicture"},
    {"Kodak EK-PH-004, 4-up (3.5 x 5)", "ctPicture"},
    {"Kodak EK-PH-005, 6-up (2.25 x 3.5)", "ctPicture"},
    {"Kodak EK-PH-007, 10-up (2 x 3.5)", "ctPicture"},
    {"Kodak EK-PH-009, 3-up (3.4 x 7)", "ctPicture"},
    {"Kodak EK-PH-102, 2-up (127 x 177)", "ctPicture"},
    {"Kodak EK-PH-103, 2-up (100 x 150)", "ctPicture"},
    {"Kodak EK-PH-104, 4-up (90 x 130)", "ctPicture"},
    {"Kodak EK-PH-105, 6-up (57.17 x 88.95)", "ctPicture"},
    {"Kodak EK-PH-107, 10-up (50.8 x 90)", "ctPicture"},
    {"Kodak EK-PH-108, 10-up (54 x 85)", "ctPicture"},
}};

bool IsCategory(TCardCategory type) {
    return type < CardCategoryCount;
}

// The quarter-fold note card has a vertical and a horizontal layout; each
// greeting card choice gives the one of its direction: the vertical folds and
// the upright certificate the vertical one, the horizontal folds and the
// landscape certificate the horizontal one.
TCardLayout QuarterFoldLayout(int greetingCardChoice) {
    // The wizard's fold choices are numbered like the layouts, so a choice is compared with layout
    // values directly.
    switch (greetingCardChoice) {
    case int(L::BifoldHorizontal):
    case int(L::TrifoldHorizontal):
    case int(L::QuadfoldHorizontal):
    case int(L::CertificateLandscape):
        return L::NcrQuarterFoldHorizontal;
    default:
        return L::NcrQuarterFoldVertical;
    }
}

// A fold choice of the wizard (0 to 7) as a layout; one out of range keeps current.
TCardLayout FoldLayout(int choice, TCardLayout current) {
    // For example, a choice of -1 falls outside the range and returns current unchanged.
    return choice >= 0 && choice <= int(L::CertificatePortrait) ? TCardLayout(choice) : current;
}

} // namespace

// Ranges are inclusive at both ends and together cover numbers 0 to 31, the 32 entries of
// Categories: 14 standard types, 5 NCR types, 7 Kodak inch sheets and 6 Kodak metric ones.
const std::array<TCategoryGroup, CategoryGroupCount> CategoryGroups{{
    {0, 13, "Standard Types"},
    {14, 18, "NCR Types"},
    {19, 25, "Kodak Types"},
    {26, 31, "Kodak Types (Metric)"},
}};

// Same order as Categories: entry 9, the business card, starts connected, and every photo sheet
// starts in the portrait certificate layout.
const std::array<TCardLayout, CardCategoryCount> CategoryLayouts{{
    L::BifoldVertical,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificateLandscape,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::TrifoldVertical,
    L::Poster,
    L::BusinessCardConnected,
    L::Label,
    L::Envelope,
    L::Banner,
    L::CertificatePortrait,
    L::BifoldVertical,
    L::NcrQuarterFoldVertical,
    L::Label,
    L::Label,
    L::Label,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
    L::CertificatePortrait,
}};

QString CategoryName(TCardCategory type) {
    return IsCategory(type) ? QString::fromUtf8(Categories[type].Name) : QString();
}

QString CategoryPictureName(TCardCategory type) {
    return IsCategory(type) ? QString::fromLatin1(Categories[type].Picture) : QString();
}

const QImage& CategoryBitmap(TCardCategory type) {
    static const QImage none;
    // The map outlives each call, and its entries do not move when others are added, so the
    // reference returned stays valid.
    static std::map<QString, QImage> pictures;
    if (!IsCategory(type))
        return none;
    const QString name = CategoryPictureName(type);
    auto found = pictures.find(name);
    // A picture is drawn here only on the first request for its picture name.
    if (found == pictures.end())
        found = pictures.emplace(name, DrawCategoryPicture(name)).first;
    return found->second;
}

bool BlankAllowed(TCardCategory type) {
    return type != ctLabel && type != ctBanner && type != ctNcrMailingLabels && type != ctNcrReturnLabels;
}

bool WizardAllowed(TCardCategory type) {
    // Photo sheets are every number from ctFirstPhotoSheet up, so all Kodak types are left out,
    // while the NCR types keep the wizard.
    return IsCategory(type) && type != ctForm && type < ctFirstPhotoSheet;
}

TCardLayout WizardLayout(TCardCategory type, const TWizardAnswers& answers, TCardLayout current) {
    switch (type) {
    case ctGreetingCard:
    case ctNcrHalfFold:
        return FoldLayout(answers.GreetingCardType, current);
    case ctBrochure:
        return FoldLayout(answers.BrochureType, current);
    case ctBusinessCard:
        // The business card answer is passed on as the arrangement index.
        return BusinessCardLayout(answers.BusinessCardType);
    case ctNcrQuarterFold:
        return QuarterFoldLayout(answers.GreetingCardType);
    case ctNcrPictureCard:
        // The picture card takes the label layout whatever the answers.
        return L::Label;
    default:
        return current;
    }
}

} // namespace brevanto
