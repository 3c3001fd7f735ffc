/*
 * Keeps an owned list of index definitions, looked up case-blind by name. Add splits the field
 * text on ";" and refuses a duplicate name. Data and Assign copy the definitions out and replace
 * them wholesale, and Update asks the owning data set, when there is one, to refill the list.
 */
#include "platform/db/core/IndexDefs.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

void TIndexDefs::Update() {
    // A list with no data set has nothing to read from, so Update does nothing.
    if (FDataSet != nullptr) {
        FDataSet->InternalUpdateIndexDefs();
    }
}

TIndexDef& TIndexDefs::Add(const QString& name, const QString& fields, TIndexOptions options) {
    // Checked case-blind through IndexOf, so "ByName" and "BYNAME" clash.
    if (IndexOf(name) >= 0) {
        throw EDBEngineError(TDBErrorCode::NameNotUnique);
    }
    QStringList fieldList;
    // Empty parts are skipped and each name is trimmed: "Last; First;" gives Last and First.
    for (const QString& field : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        fieldList.append(field.trimmed());
    }
    FItems.push_back(std::make_unique<TIndexDef>(TIndexDefData{name, fieldList, options}));
    // The reference stays valid as the list grows, because each definition is held by its own
    // unique_ptr.
    return *FItems.back();
}

const TIndexDef& TIndexDefs::Items(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError(Format(SListIndexError, {index}));
    }
    return *FItems[static_cast<std::size_t>(index)];
}

int TIndexDefs::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (FItems[static_cast<std::size_t>(i)]->Name().compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

std::vector<TIndexDefData> TIndexDefs::Data() const {
    std::vector<TIndexDefData> data;
    data.reserve(FItems.size());
    for (const auto& item : FItems) {
        data.push_back(item->Data());
    }
    return data;
}

void TIndexDefs::Assign(const std::vector<TIndexDefData>& definitions) {
    // Names are taken as given: unlike Add, Assign does not check them for duplicates.
    Clear();
    for (const TIndexDefData& definition : definitions) {
        FItems.push_back(std::make_unique<TIndexDef>(definition));
    }
}
