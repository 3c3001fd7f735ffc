#pragma once

#include "platform/db/core/DataSet.h"
#include "platform/db/core/FilterNode.h"
#include "platform/db/core/Record.h"

#include <memory>

class TFieldDefs;

// A filter condition bound to a table's fields: field names resolved to places
// in the record, constants converted to the fields' types. Binding raises
// EDBEngineError "Invalid filter expression: %s" for an unknown field, a constant
// that does not convert or sides that cannot be compared.
class TFilter {
public:
    TFilter(const TFilterNode& condition, const TFieldDefs& fieldDefs, TFilterOptions options);
    ~TFilter();
    TFilter(const TFilter&) = delete;
    TFilter& operator=(const TFilter&) = delete;

    bool Matches(const TRecord& record) const;

    // A node of the bound condition (Filter.cpp).
    class TBoundNode;

private:
    std::unique_ptr<TBoundNode> FRoot;
};
