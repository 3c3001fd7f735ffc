/*
 * Builds the input-order dialog around a drag list of the page's field names and a working copy of
 * its field table in the same order. Each drag in the list calls LFieldsMoveItem, which moves the
 * same entry in the copy, so list indices and copy indices stay aligned. On OK, AfterModalOK hands
 * the copy to the page and puts a fresh empty table in its place; no other path touches the page's
 * table.
 */
#include "editor/forms/FieldInputOrderForm.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "editor/common/ButtonRow.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/StdBtns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int FieldListLines = 10;

} // namespace

TFieldInputOrderForm::TFieldInputOrderForm(TCardPage& page, QWidget* parent)
    : TDialog(parent), FPage(page), FWorkOrder(std::make_unique<TFieldObjectTable>()) {
    setWindowTitle(QStringLiteral("Field Object Input Order"));
    SetHelpContext(FieldInputOrderHelpContext);
    LFieldsLabel = new QLabel(QStringLiteral("&Field objects on current page:"), this);
    LFields = new TDragListBox(this);
    LFields->setObjectName(QStringLiteral("LFields"));
    LFields->SetItemDragEnabled(true);
    LFields->SetLines(FieldListLines);
    LFieldsLabel->setBuddy(LFields);
    LHint = new QLabel(
        QStringLiteral("Drag and drop the field objects to their new place in the input order"), this);
    LHint->setWordWrap(true);
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);

    // The copy lists the page's fields without owning them: they stay on their panels.
    const TFieldObjectTable& order = page.FieldObjects();
    for (int32_t i = 0; i < order.Count(); ++i) {
        // Null entries are skipped in both the list and the copy, so the two hold the same fields
        // at the same indices.
        if (TCardObject* field = order.GetItem(i)) {
            FWorkOrder->Add(field);
            LFields->AddItem(field->FieldName());
        }
    }
    // Selects the first field when there is one; an empty page leaves nothing selected.
    if (LFields->Count() > 0)
        LFields->SetItemIndex(0);
    // The list reports each drop as source and destination indices, and these are replayed on the
    // copy.
    LFields->OnItemMove = [this](QObject*, int source, int dest) { LFieldsMoveItem(source, dest); };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LFieldsLabel);
    layout->addWidget(LFields, 1);
    layout->addWidget(LHint);
    layout->addLayout(ButtonRow({OK, Cancel, Help}));
}

TFieldInputOrderForm::~TFieldInputOrderForm() = default;

void TFieldInputOrderForm::LFieldsMoveItem(int source, int dest) {
    // The indices come from the list and are valid in the copy because both hold the same entries
    // in the same order. Example: dragging row 0 to row 2 moves the copy's first field to its
    // third place.
    FWorkOrder->Move(source, dest);
}

// OK counts as a change even when nothing moved.
void TFieldInputOrderForm::AfterModalOK() {
    // A page with no card still takes the new order; only the modified flag is skipped.
    if (TCard* card = FPage.Card())
        card->SetModified(true);
    FPage.SetFieldObjects(std::move(FWorkOrder));
    // The old copy now belongs to the page. A new empty table keeps WorkOrder() dereferenceable
    // afterwards.
    FWorkOrder = std::make_unique<TFieldObjectTable>();
}

} // namespace brevanto
