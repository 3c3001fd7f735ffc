#pragma once

#include "carddoc/CardLayout.h"

#include <array>
#include <cstdint>

#include <QImage>
#include <QString>

namespace brevanto {

struct TWizardAnswers;

// The vocabulary of document types: their names, pictures and default layouts,
// and the groups in which the type picker offers them.

// A group is a contiguous range of types.
struct TCategoryGroup {
    TCardCategory First = 0;
    TCardCategory Last = 0;
    const char* Name = "";
};

inline constexpr int CategoryGroupCount = 4;
inline constexpr int StandardTypesGroup = 0;
inline constexpr int NcrTypesGroup = 1;
inline constexpr int KodakTypesGroup = 2;
inline constexpr int KodakMetricTypesGroup = 3;

extern const std::array<TCategoryGroup, CategoryGroupCount> CategoryGroups;
// The layout a new document of each type starts with.
extern const std::array<TCardLayout, CardCategoryCount> CategoryLayouts;

// The types the tables name by number.
inline constexpr TCardCategory ctGreetingCard = 0;
inline constexpr TCardCategory ctNewsletter = 1;
inline constexpr TCardCategory ctFlyer = 2;
inline constexpr TCardCategory ctCertificateLandscape = 3;
inline constexpr TCardCategory ctCertificatePortrait = 4;
inline constexpr TCardCategory ctLetterhead = 5;
inline constexpr TCardCategory ctResume = 6;
inline constexpr TCardCategory ctBrochure = 7;
inline constexpr TCardCategory ctPoster = 8;
inline constexpr TCardCategory ctBusinessCard = 9;
inline constexpr TCardCategory ctLabel = 10;
inline constexpr TCardCategory ctEnvelope = 11;
inline constexpr TCardCategory ctBanner = 12;
inline constexpr TCardCategory ctForm = 13;
inline constexpr TCardCategory ctNcrHalfFold = 14;
inline constexpr TCardCategory ctNcrQuarterFold = 15;
inline constexpr TCardCategory ctNcrPictureCard = 16;
inline constexpr TCardCategory ctNcrMailingLabels = 17;
inline constexpr TCardCategory ctNcrReturnLabels = 18;
inline constexpr TCardCategory ctFirstPhotoSheet = 19;

// The display name of a type; empty for a value that is no type.
QString CategoryName(TCardCategory type);
// The name of the type's picture ("ctGreetingCard" ...); several types share one.
QString CategoryPictureName(TCardCategory type);
// The type's picture, drawn once on first use; a null image for a value that is
// no type.
const QImage& CategoryBitmap(TCardCategory type);

// What the type picker offers for a type: a blank document (not for the label and
// banner types, whose sheet comes from the wizard), the wizard (not for forms and
// the photo-paper sheets).
bool BlankAllowed(TCardCategory type);
bool WizardAllowed(TCardCategory type);

// The layout of a document of the type made from the wizard's answers: the fold
// choices of greeting cards, brochures and business cards; current otherwise.
TCardLayout WizardLayout(TCardCategory type, const TWizardAnswers& answers, TCardLayout current);

} // namespace brevanto
