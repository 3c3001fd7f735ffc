/*
 * A modal checklist of field names. The constructor makes one checkable item per field with the
 * caller's checks, All and Clear set every item at once, and the caller reads Checked after OK.
 */
#include "editor/newdoc/SelectFieldsForm.h"

#include "editor/common/ButtonRow.h"
#include "foundation/dialogs/StdBtns.h"
#include "platform/rtl/EventBoundary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevanto {

TSelectFieldsForm::TSelectFieldsForm(const QStringList& fields, const QList<bool>& selected, QWidget* parent)
    : TDialog(parent) {
    setWindowTitle(QStringLiteral("Select Fields"));
    SetHelpContext(SelectFieldsHelpContext);
    resize(362, 317);
    Label1 = new QLabel(QStringLiteral("&Select fields that will appear on labels:"), this);
    lstFields = new QListWidget(this);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    Label1->setBuddy(lstFields);
    for (int i = 0; i < fields.size(); ++i) {
        auto* item = new QListWidgetItem(fields[i], lstFields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // value(i) gives false past the end of selected, so fields beyond a shorter list start
        // unchecked.
        item->setCheckState(selected.value(i) ? Qt::Checked : Qt::Unchecked);
    }
    btnAll = new QPushButton(QStringLiteral("&All"), this);
    btnClear = new QPushButton(QStringLiteral("&Clear"), this);
    connect(btnAll, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { btnAllClick(); }); });
    connect(btnClear, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { btnClearClick(); }); });
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lstFields, 1);
    auto* choices = new QVBoxLayout;
    choices->addWidget(btnAll);
    choices->addWidget(btnClear);
    choices->addStretch();
    listRow->addLayout(choices);
    // The list takes the spare room, and the All and Clear buttons stack to its right above a
    // stretch.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(listRow, 1);
    layout->addLayout(ButtonRow({OK, Cancel, Help}));
}

// There is one entry per list item, in list order, so the indices match the fields passed to the
// constructor.
QList<bool> TSelectFieldsForm::Checked() const {
    QList<bool> checked;
    for (int i = 0; i < lstFields->count(); ++i)
        checked.append(lstFields->item(i)->checkState() == Qt::Checked);
    return checked;
}

void TSelectFieldsForm::btnAllClick() {
    CheckAll(true);
}

void TSelectFieldsForm::btnClearClick() {
    CheckAll(false);
}

// Only the check states change; the items' selection is left as it is.
void TSelectFieldsForm::CheckAll(bool on) {
    for (int i = 0; i < lstFields->count(); ++i)
        lstFields->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace brevanto
