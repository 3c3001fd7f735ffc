/*
 * Looks up the fields of a data set by position, by name or by identity, and appends new ones. The
 * list owns each field through a unique pointer, so every pointer these lookups answer is borrowed
 * from the list.
 */
#include "platform/db/core/Fields.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

TField* TFields::Fields(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError(Format(SListIndexError, {index}));
    }
    return FList[static_cast<std::size_t>(index)].get();
}

// Scans in list order, so when two names differ only in case, the earlier field wins.
TField* TFields::FindField(const QString& fieldName) const {
    for (const auto& field : FList) {
        if (field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) {
            return field.get();
        }
    }
    return nullptr;
}

TField* TFields::FieldByName(const QString& fieldName) const {
    TField* field = FindField(fieldName);
    if (field == nullptr) {
        throw EDatabaseError(Format(SFieldNotFound, {fieldName}));
    }
    return field;
}

// Compares addresses, not names, so a field from another list answers -1 even when its name
// matches.
int TFields::IndexOf(const TField* field) const {
    for (std::size_t i = 0; i < FList.size(); ++i) {
        if (FList[i].get() == field) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TFields::Add(std::unique_ptr<TField> field) {
    FList.push_back(std::move(field));
}
