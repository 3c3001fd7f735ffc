#include "editor/newdoc/WizardPages.h"

#include "foundation/storage/ByteTable.h"

#include <algorithm>
#include <array>

namespace brevanto {

namespace {

constexpr int WizardTypeCount = 32;

// Indexed by document type. Type 16 ends on the greeting card text: the only
// page its greeting card type leads to.
constexpr std::array<int, WizardTypeCount> StartPages = {0, 1,  2,  3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 5, 0, 0,
                                                         0, 15, 15, 5, 5, 5, 5, 5, 5, 5, 5,  5,  5,  5, 5, 5};
constexpr std::array<int, WizardTypeCount> InitialLastPages = {19, 1,  22, 3,  4,  5,  20, 7,  22, 21, 18,
                                                               11, 21, 21, 19, 19, 19, 18, 18, 21, 21, 21,
                                                               21, 21, 21, 21, 21, 21, 21, 21, 21, 21};

// Rewritten by the similarity choice of the label types.
std::array<int, WizardTypeCount> LastPages = InitialLastPages;

// A type beyond the table is asked like the other documents of one page.
int TypeIndex(TCardCategory type) {
    return type < WizardTypeCount ? type : 19;
}

} // namespace

int WizardStartPage(TCardCategory type) {
    return StartPages[TypeIndex(type)];
}

int WizardLastPage(TCardCategory type) {
    return LastPages[TypeIndex(type)];
}

void SetWizardLastPage(TCardCategory type, int page) {
    LastPages[TypeIndex(type)] = page;
}

int WizardNextPage(int page, bool eachLabelDifferent) {
    switch (page) {
    case 0:
        return 19;
    case 2:
    case 8:
        return 22;
    case 6:
        return 20;
    case 9:
        return 13;
    case 10:
        return 14;
    // The letterhead page is a page of its own for letterheads (their last page);
    // the form and the photo papers, which start there, go on to the border.
    case 5:
    case 12:
    case 13:
        return 21;
    case 14:
        return 15;
    case 15:
        return eachLabelDifferent ? 17 : 16;
    case 17:
        return 18;
    default:
        return -1;
    }
}

TWizardPages::TWizardPages() : FVisitedPages(std::make_unique<TByteTable>()) {}

TWizardPages::~TWizardPages() = default;

void TWizardPages::Start(TCardCategory type) {
    FVisitedPages->Clear();
    FVisitCount = 0;
    Show(WizardStartPage(type));
}

void TWizardPages::Next(int page) {
    ++FVisitCount;
    Show(page);
}

// A page shown again is not noted twice, so the way back follows the first visits.
void TWizardPages::Previous() {
    if (FVisitCount <= 0)
        return;
    if (FVisitCount < FVisitedPages->Count())
        FVisitedPages->Delete(FVisitCount);
    --FVisitCount;
    Show(FVisitedPages->GetItem(std::min(FVisitCount, FVisitedPages->Count() - 1)));
}

bool TWizardPages::Visited(int page) const {
    for (int32_t i = 0; i < FVisitedPages->Count(); ++i) {
        if (FVisitedPages->GetItem(i) == page)
            return true;
    }
    return false;
}

void TWizardPages::Show(int page) {
    FCurrentPage = page;
    if (FVisitedPages->IndexOfByte(uint8_t(page)) < 0)
        FVisitedPages->Add(uint8_t(page));
}

} // namespace brevanto
