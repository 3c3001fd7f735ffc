/*
 * A stacked widget with two pages: four check boxes in a two-column grid, and a single label.
 * SetSection fills one page and shows it, and SectionTitleText reads the title back from whichever
 * page is current.
 */
#include "editor/newdoc/SectionChooser.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brevanto {

TSectionChooser::TSectionChooser(QWidget* parent) : QStackedWidget(parent) {
    Checkboxes = new QWidget(this);
    Checkboxes->setObjectName(QStringLiteral("Checkboxes"));
    auto* grid = new QGridLayout(Checkboxes);
    grid->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < Boxes.size(); ++i) {
        Boxes[i] = new QCheckBox(Checkboxes);
        // The boxes are placed row by row, two to a row, so box 2 lands at row 1, column 0.
        grid->addWidget(Boxes[i], int(i / 2), int(i % 2));
    }
    LabelPage = new QWidget(this);
    LabelPage->setObjectName(QStringLiteral("Label"));
    auto* labelLayout = new QVBoxLayout(LabelPage);
    labelLayout->setContentsMargins(0, 0, 0, 0);
    Label = new QLabel(LabelPage);
    labelLayout->addWidget(Label);
    labelLayout->addStretch();
    addWidget(Checkboxes);
    addWidget(LabelPage);
}

void TSectionChooser::SetSection(const TResumeSection& section) {
    if (section.IsLabel) {
        // value(0) gives an empty string when there are no words, so a label section without words
        // shows only ":".
        Label->setText(section.Words.value(0) + QLatin1Char(':'));
        setCurrentWidget(LabelPage);
        return;
    }
    for (size_t i = 0; i < Boxes.size(); ++i) {
        const bool used = int(i) < section.Words.size();
        Boxes[i]->setText(used ? section.Words[int(i)] : QString());
        Boxes[i]->setChecked(false);
        Boxes[i]->setVisible(used);
    }
    setCurrentWidget(Checkboxes);
}

QString TSectionChooser::SectionTitleText() const {
    if (currentWidget() == LabelPage)
        return Label->text();
    QStringList checked;
    for (const QCheckBox* box : Boxes) {
        // isHidden is used rather than isVisible, so the boxes SetSection left unused are skipped
        // even while the chooser itself is not on screen.
        if (!box->isHidden() && box->isChecked())
            checked.append(box->text());
    }
    return checked.isEmpty() ? QString() : checked.join(QStringLiteral(", ")) + QLatin1Char(':');
}

} // namespace brevanto
