#pragma once

#include "editor/newdoc/ResumeSections.h"

#include <array>

#include <QStackedWidget>

class QCheckBox;
class QLabel;

namespace brevanto {

// One section of the résumé page: either a fixed section, shown by its label, or
// a choice of up to four sections, shown as check boxes.
class TSectionChooser : public QStackedWidget {
    Q_OBJECT
public:
    explicit TSectionChooser(QWidget* parent = nullptr);

    // Shows the section's label, or its check boxes unchecked (the unused ones
    // hidden).
    void SetSection(const TResumeSection& section);
    // The section's title: the label's caption, or the checked boxes' captions
    // joined by ", " and ended by ":"; empty when no box is checked.
    QString SectionTitleText() const;

    QWidget* Checkboxes = nullptr;
    QWidget* LabelPage = nullptr;
    std::array<QCheckBox*, 4> Boxes{};
    QLabel* Label = nullptr;
};

} // namespace brevanto
