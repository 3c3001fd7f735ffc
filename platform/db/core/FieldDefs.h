#pragma once

#include "platform/db/core/FieldDef.h"

#include <memory>
#include <vector>

class TDataSet;

// The field definitions of a data set: what Open found in the table, or what
// CreateTable will make. Names compare case-blind.
class TFieldDefs {
public:
    explicit TFieldDefs(TDataSet* dataSet = nullptr) : FDataSet(dataSet) {}

    // Reads the definitions from the data set's table (a closed table reads them
    // from its files without loading records; a missing table raises
    // EDBEngineError NoSuchTable).
    void Update();
    void Clear() { FItems.clear(); }
    // Raises EDBEngineError "Name not unique in this context." for a name
    // already defined.
    TFieldDef& Add(const QString& name, TFieldType dataType, int size = 0, bool required = false);
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raise EListError "List index out of bounds (%d)".
    TFieldDef& Items(int index);
    const TFieldDef& Items(int index) const;
    // Raises EDatabaseError "Field '%s' not found".
    const TFieldDef& Find(const QString& name) const;
    // -1 when there is none.
    int IndexOf(const QString& name) const;

    std::vector<TFieldDefData> Data() const;
    void Assign(const std::vector<TFieldDefData>& definitions);

private:
    TDataSet* FDataSet;
    std::vector<std::unique_ptr<TFieldDef>> FItems;
};
