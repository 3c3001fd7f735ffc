#include "foundation/dialogs/DBDataList.h"

#include "foundation/dialogs/ListDataLink.h"
#include "foundation/winutil/Application.h"
#include "platform/db/core/DataSet.h"
#include "platform/rtl/EventBoundary.h"

#include <exception>

TDBDataList::TDBDataList(QWidget* parent)
    : TCustomDragListBox(parent), FDataLink(std::make_unique<TListDataLink>(this)) {
    TCustomDragListBox::SetItemDragEnabled(false);
    // Items changed by anyone but the link (through the base class) make the
    // list check itself against the records.
    const QAbstractItemModel* items = model();
    const auto changed = [this] { ItemsChangedOutside(); };
    connect(items, &QAbstractItemModel::rowsInserted, this, changed);
    connect(items, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(items, &QAbstractItemModel::rowsMoved, this, changed);
    connect(items, &QAbstractItemModel::dataChanged, this, changed);
    connect(items, &QAbstractItemModel::layoutChanged, this, changed);
    connect(items, &QAbstractItemModel::modelReset, this, changed);
}

TDBDataList::~TDBDataList() {
    disconnect(model(), nullptr, this, nullptr);
    FDataLink.reset();
}

TDataSource* TDBDataList::DataSource() const {
    return FDataLink->DataSource();
}

void TDBDataList::SetDataSource(TDataSource* dataSource) {
    FDataLink->SetDataSource(dataSource);
    FDataLink->Fill();
}

const QString& TDBDataList::DataField() const {
    return FDataLink->FieldName();
}

void TDBDataList::SetDataField(const QString& dataField) {
    FDataLink->SetFieldName(dataField);
    FDataLink->Fill();
}

TField* TDBDataList::Field() const {
    return FDataLink->Field();
}

void TDBDataList::SetItemIndex(int index) {
    TCustomDragListBox::SetItemIndex(index);
    MoveDataSet();
}

void TDBDataList::MoveItem(int, int) {}

void TDBDataList::SetItemDragEnabled(bool) {
    TCustomDragListBox::SetItemDragEnabled(false);
}

void TDBDataList::Click() {
    if (!FDataLink->Filling()) {
        try {
            MoveDataSet();
        } catch (const std::exception& e) {
            TApplication::HandleException(this, e);
        }
    }
    TCustomDragListBox::Click();
}

void TDBDataList::ShowItems(const QStringList& items, int current) {
    ++FShowing;
    // Sorting or dragging switched on through the base class would reorder the lines.
    TCustomDragListBox::SetSorted(false);
    TCustomDragListBox::SetItemDragEnabled(false);
    SetItems(items);
    FCurrentIndex = current;
    TCustomDragListBox::SetItemIndex(current);
    --FShowing;
}

void TDBDataList::ShowCurrent(int current) {
    FCurrentIndex = current;
    TCustomDragListBox::SetItemIndex(current);
}

void TDBDataList::ReplaceCurrentText(const QString& text) {
    if (FCurrentIndex < 0 || FCurrentIndex >= Count()) {
        return;
    }
    ++FShowing;
    item(FCurrentIndex)->setText(text);
    --FShowing;
    TCustomDragListBox::SetItemIndex(FCurrentIndex);
}

void TDBDataList::MoveDataSet() {
    TDataSet* dataSet = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
    if (dataSet == nullptr || FDataLink->Filling()) {
        return;
    }
    const int selected = ItemIndex();
    try {
        if (selected >= 0 && FCurrentIndex >= 0 && selected != FCurrentIndex) {
            const bool wasEditing = FDataLink->Editing();
            dataSet->MoveBy(selected - FCurrentIndex);
            if (wasEditing) {
                FDataLink->Edit();
            }
        }
    } catch (...) {
        // A refused post keeps the set where it was: the line shows that again.
        if (!AgreesWithRecords()) {
            FDataLink->Fill();
        }
        throw;
    }
    // The records may have changed while the set's controls were disabled.
    if (!AgreesWithRecords()) {
        FDataLink->Fill();
    }
}

// Every line is its record's field text, in the set's order, and the selected
// line is the current record's (a read-only list selects nothing).
bool TDBDataList::AgreesWithRecords() const {
    const TDataSet* dataSet = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
    if (dataSet == nullptr || Field() == nullptr) {
        return Count() == 0;
    }
    // A record being inserted has no line until it is posted.
    if (dataSet->State() == TDataSetState::dsInsert) {
        return true;
    }
    const int count = dataSet->VisibleCount();
    if (Count() != count) {
        return false;
    }
    if (!ReadOnly() && ItemIndex() != dataSet->VisibleIndexOfCurrent()) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (ItemText(i) != FDataLink->FieldTextAt(i)) {
            return false;
        }
    }
    return true;
}

void TDBDataList::ItemsChangedOutside() {
    if (FShowing > 0 || FRefillQueued) {
        return;
    }
    // Checked once the change is complete (a sort takes every item out and back).
    FRefillQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FRefillQueued = false;
            RunEventHandler(this, [this] {
                if (!AgreesWithRecords()) {
                    FDataLink->Fill();
                }
            });
        },
        Qt::QueuedConnection);
}
