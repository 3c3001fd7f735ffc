#pragma once

#include "platform/db/core/Field.h"

#include <memory>
#include <vector>

#include <QString>

// The fields of a data set in their order; owns them.
class TFields {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    // Raises EListError "List index out of bounds (%d)".
    TField* Fields(int index) const;
    TField* operator[](int index) const { return Fields(index); }
    // Case-blind; null when there is none.
    TField* FindField(const QString& fieldName) const;
    // Raises EDatabaseError "Field '%s' not found".
    TField* FieldByName(const QString& fieldName) const;
    // -1 when the field is not in the list.
    int IndexOf(const TField* field) const;

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

private:
    friend class TDataSet;

    void Add(std::unique_ptr<TField> field);
    // Keeps only the fields selected by keep, in their order.
    template <class Keep>
    void RemoveUnless(Keep keep) {
        std::erase_if(FList, [&](const std::unique_ptr<TField>& field) { return !keep(*field); });
    }

    std::vector<std::unique_ptr<TField>> FList;
};
