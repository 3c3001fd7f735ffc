#include "foundation/dialogs/ListDataLink.h"

#include "foundation/dialogs/DBDataList.h"
#include "platform/db/core/DataSet.h"
#include "platform/db/core/Field.h"

#include <QScopedValueRollback>

void TListDataLink::Fill() {
    if (FFilling) {
        return;
    }
    const QScopedValueRollback filling(FFilling, true);
    QStringList items;
    int current = -1;
    const TDataSet* dataSet = Active() && Field() != nullptr ? DataSet() : nullptr;
    if (dataSet != nullptr) {
        // Read in place: walking the set would post a pending edit and tell every
        // other control of the walk.
        const int count = dataSet->VisibleCount();
        items.reserve(count);
        for (int i = 0; i < count; ++i) {
            items.append(FieldTextAt(i));
        }
        // A window over every record makes the active record the cursor's line.
        SetBufferCount(count);
        current = count > 0 ? ActiveRecord() : -1;
    }
    FList->ShowItems(items, current);
}

QString TListDataLink::FieldTextAt(int visibleIndex) const {
    const TField* field = Field();
    const TDataSet* dataSet = DataSet();
    if (field == nullptr || dataSet == nullptr || visibleIndex < 0 ||
        visibleIndex >= dataSet->VisibleCount()) {
        return QString();
    }
    const TRecord& record = dataSet->VisibleRecord(visibleIndex);
    const auto index = static_cast<std::size_t>(field->FieldNo() - 1);
    return field->FieldNo() > 0 && index < record.Values.size() ? field->ValueText(record.Values[index])
                                                                : QString();
}

void TListDataLink::ActiveChanged() {
    TFieldDataLink::ActiveChanged();
    Fill();
}

void TListDataLink::DataSetChanged() {
    if (DataSet()->State() != TDataSetState::dsInsert) {
        Fill();
    }
}

void TListDataLink::DataSetScrolled(int) {
    FList->ShowCurrent(FList->Count() > 0 ? ActiveRecord() : -1);
}

void TListDataLink::RecordChanged(TField* field) {
    TFieldDataLink::RecordChanged(field);
    const TDataSet* dataSet = Active() ? DataSet() : nullptr;
    if (dataSet == nullptr || (field != nullptr && field != Field())) {
        return;
    }
    // Only a line the list has: a record being inserted has none until posted.
    if (dataSet->State() != TDataSetState::dsInsert && FList->Count() == dataSet->VisibleCount()) {
        FList->ReplaceCurrentText(FieldTextAt(dataSet->VisibleIndexOfCurrent()));
    }
}

void TListDataLink::LayoutChanged() {
    TFieldDataLink::LayoutChanged();
    Fill();
}
