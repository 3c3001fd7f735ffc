#pragma once

#include "carddoc/CardLayout.h"

#include <memory>

class TByteTable;

namespace brevanto {

// The pages of the new-document wizard.
inline constexpr int WizardPageCount = 23;
inline constexpr int GreetingCardTypePage = 0;
inline constexpr int LabelCategoryPage = 10;
inline constexpr int LabelTypePage = 14;
inline constexpr int LabelSimilarityPage = 15;
inline constexpr int LabelTextPage = 16;
inline constexpr int LabelDatabasePage = 17;
inline constexpr int LabelFieldsPage = 18;
inline constexpr int GreetingCardTextPage = 19;
inline constexpr int ResumeInformationPage = 20;
inline constexpr int BorderPage = 21;
inline constexpr int PicturePage = 22;

// The first and the last page of a document type. The label types' last page
// follows the similarity choice and keeps the last choice for the rest of the
// program's run.
int WizardStartPage(TCardCategory type);
int WizardLastPage(TCardCategory type);
void SetWizardLastPage(TCardCategory type, int page);

// The page Next leads to from page; -1 when page has no successor. The
// similarity page leads to the label database when each label is different,
// else to the label text.
int WizardNextPage(int page, bool eachLabelDifferent);

// The pages shown since Start, in order, and the way back through them.
class TWizardPages {
public:
    TWizardPages();
    ~TWizardPages();

    int CurrentPage() const { return FCurrentPage; }
    int VisitCount() const { return FVisitCount; }
    const TByteTable& VisitedPages() const { return *FVisitedPages; }
    // Whether page was shown since Start (and not left by Previous).
    bool Visited(int page) const;

    // Forgets every page and shows the type's first one.
    void Start(TCardCategory type);
    // Shows page as the next one.
    void Next(int page);
    // Shows the page before the current one; nothing at the first.
    void Previous();
    // Makes page the current one, noting it as visited when it is new.
    void Show(int page);

private:
    std::unique_ptr<TByteTable> FVisitedPages;
    int FCurrentPage = 0;
    int FVisitCount = 0;
};

} // namespace brevanto
