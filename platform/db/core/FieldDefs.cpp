/*
 * Keeps the ordered field definitions of a data set. Each definition is held by unique_ptr, so
 * references from Add and Items stay valid while the list grows. IndexOf matches names case-blind
 * by a linear scan; Add uses it to refuse duplicates, and Find uses it to raise on a missing name.
 * Data and Assign copy the whole list out and back in as plain TFieldDefData values.
 */
#include "platform/db/core/FieldDefs.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/DataSet.h"
#include "platform/rtl/Format.h"

void TFieldDefs::Update() {
    if (FDataSet != nullptr) {
        FDataSet->InternalInitFieldDefs();
    }
}

// The field number is the 1-based position taken before the push: the third definition added gets
// 3. Precision starts at 0.
TFieldDef& TFieldDefs::Add(const QString& name, TFieldType dataType, int size, bool required) {
    if (IndexOf(name) >= 0) {
        throw EDBEngineError(TDBErrorCode::NameNotUnique, FieldContext(name));
    }
    TFieldDefData data{name, dataType, size, required, 0};
    FItems.push_back(std::make_unique<TFieldDef>(std::move(data), Count() + 1));
    return *FItems.back();
}

TFieldDef& TFieldDefs::Items(int index) {
    if (index < 0 || index >= Count()) {
        throw EListError(Format(SListIndexError, {index}));
    }
    return *FItems[static_cast<std::size_t>(index)];
}

const TFieldDef& TFieldDefs::Items(int index) const {
    // Reuses the checking overload; the cast only borrows its bounds check and returns the same
    // item.
    return const_cast<TFieldDefs*>(this)->Items(index);
}

const TFieldDef& TFieldDefs::Find(const QString& name) const {
    const int index = IndexOf(name);
    if (index < 0) {
        throw EDatabaseError(Format(SFieldNotFound, {name}));
    }
    return Items(index);
}

int TFieldDefs::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (FItems[static_cast<std::size_t>(i)]->Name().compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

std::vector<TFieldDefData> TFieldDefs::Data() const {
    std::vector<TFieldDefData> data;
    data.reserve(FItems.size());
    for (const auto& item : FItems) {
        data.push_back(item->Data());
    }
    return data;
}

// Clears first, so a duplicate name in the input raises after the earlier definitions have been
// added again. Precision is not a parameter of Add, so it is set afterwards.
void TFieldDefs::Assign(const std::vector<TFieldDefData>& definitions) {
    Clear();
    for (const TFieldDefData& definition : definitions) {
        TFieldDef& def = Add(definition.Name, definition.DataType, definition.Size, definition.Required);
        def.SetPrecision(definition.Precision);
    }
}
