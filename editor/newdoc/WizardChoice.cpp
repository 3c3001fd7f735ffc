/*
 * Builds a framed group's radio buttons from its item list, giving each button its index as its
 * group id, so that ItemIndex, SetItemIndex and ItemText all work by that index; a click reaches
 * OnClick through RunEventHandler.
 */
#include "editor/newdoc/WizardChoice.h"

#include "platform/rtl/EventBoundary.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brevanto {

TWizardChoice::TWizardChoice(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), FButtons(new QButtonGroup(this)), FLayout(new QVBoxLayout(this)) {
    connect(FButtons, &QButtonGroup::idClicked, this, [this] {
        RunEventHandler(this, [this] {
            if (OnClick)
                OnClick(this);
        });
    });
    SetItems(items);
}

void TWizardChoice::SetItems(const QStringList& items) {
    for (QAbstractButton* button : FButtons->buttons()) {
        FButtons->removeButton(button);
        FLayout->removeWidget(button);
        button->hide();
        // The old buttons leave the group and the layout at once, so the new items' ids start
        // again at 0; only their deletion waits for the event loop.
        button->deleteLater();
    }
    FItems = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        FButtons->addButton(button, i);
        FLayout->addWidget(button);
    }
}

int TWizardChoice::ItemIndex() const {
    return FButtons->checkedId();
}

void TWizardChoice::SetItemIndex(int index) {
    if (QAbstractButton* button = FButtons->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted for the
    // moment to leave none chosen.
    if (QAbstractButton* checked = FButtons->checkedButton()) {
        FButtons->setExclusive(false);
        checked->setChecked(false);
        FButtons->setExclusive(true);
    }
}

QString TWizardChoice::ItemText() const {
    // For an ItemIndex of -1, when none is chosen, value() gives an empty string.
    return FItems.value(ItemIndex());
}

} // namespace brevanto
