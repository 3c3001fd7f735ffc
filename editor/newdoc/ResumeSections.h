#pragma once

#include <array>

#include <QStringList>

namespace brevanto {

// What one of the résumé page's four section choosers offers: a fixed section
// (a label with its word) or a choice of sections (check boxes with these words).
struct TResumeSection {
    bool IsLabel = false;
    QStringList Words;
};

// The résumé types of the wizard, in order.
QStringList ResumeTypeNames();

// The four section choosers of a résumé type (0 to 4); a type outside the list
// has those of the first.
std::array<TResumeSection, 4> ResumeSectionsOf(int resumeType);

} // namespace brevanto
