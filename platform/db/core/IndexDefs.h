#pragma once

#include "platform/db/core/IndexDef.h"

#include <memory>
#include <vector>

class TDataSet;

// The index definitions of a table.
class TIndexDefs {
public:
    explicit TIndexDefs(TDataSet* dataSet = nullptr) : FDataSet(dataSet) {}

    // Reads the definitions from the data set's table.
    void Update();
    void Clear() { FItems.clear(); }
    // fields: names joined with ";". Raises EDBEngineError "Name not unique in
    // this context." for a name already defined.
    TIndexDef& Add(const QString& name, const QString& fields, TIndexOptions options);
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError "List index out of bounds (%d)".
    const TIndexDef& Items(int index) const;
    // -1 when there is none (case-blind).
    int IndexOf(const QString& name) const;

    std::vector<TIndexDefData> Data() const;
    void Assign(const std::vector<TIndexDefData>& definitions);

private:
    TDataSet* FDataSet;
    std::vector<std::unique_ptr<TIndexDef>> FItems;
};
