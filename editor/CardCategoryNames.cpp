/*
 * Gives each TCardCategory value its display name from a fixed array of UTF-8 texts indexed by the
 * value. The array covers the standard types, the NCR papers and the photo-paper sheets.
 */
#include "editor/CardCategoryNames.h"

namespace brevanto {

namespace {

// The entries must stay in TCardCategory's order, since the value is the index. The texts are
// UTF-8, for "Resumé".
const char* const CategoryNames[CardCategoryCount] = {
    "Greeting Card",
    "Newsletter",
    "Flyer",
    "Award/Certificate (Landscape)",
    "Award/Certificate (Portrait)",
    "Letterhead",
    "Resumé",
    "Brochure",
    "Poster/Sign",
    "Business Card",
    "Label",
    "Envelope",
    "Banner",
    "Form",
    "NCR Half-Fold Greeting Card",
    "NCR Quarter-Fold Note Card",
    "NCR Picture Card (3 Up)",
    "NCR Mailing Labels",
    "NCR Return Address Labels",
    "Kodak EK-PH-001, 1-up (8 x 10)",
    "Kodak EK-PH-002, 2-up (5 x 7)",
    "Kodak EK-PH-003, 2-up (4 x 6)",
    "Kodak EK-PH-004, 4-up (3.5 x 5)",
    "Kodak EK-PH-005, 6-up (2.25 x 3.5)",
    "Kodak EK-PH-007, 10-up (2 x 3.5)",
    "Kodak EK-PH-009, 3-up (3.4 x 7)",
    "Kodak EK-PH-102, 2-up (127 x 177)",
    "Kodak EK-PH-103, 2-up (100 x 150)",
    "Kodak EK-PH-104, 4-up (90 x 130)",
    "Kodak EK-PH-105, 6-up (57.17 x 88.95)",
    "Kodak EK-PH-107, 10-up (50.8 x 90)",
    "Kodak EK-PH-108, 10-up (54 x 85)",
};

} // namespace

QString CardCategoryName(TCardCategory category) {
    // Only the upper bound is checked; any value at or past CardCategoryCount gives an empty
    // string.
    if (category >= CardCategoryCount)
        return {};
    return QString::fromUtf8(CategoryNames[category]);
}

} // namespace brevanto
