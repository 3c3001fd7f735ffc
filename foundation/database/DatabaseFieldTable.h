#pragma once

#include "foundation/database/DatabaseField.h"
#include "foundation/storage/ObjectTable.h"

// The structure dialog's field list: it owns its fields, in table order.
class TDatabaseFieldTable : public TObjectTableOf<TDatabaseField> {
    STORED_CLASS(TDatabaseFieldTable)
public:
    TDatabaseFieldTable();
    ~TDatabaseFieldTable() override;

    // Appends field and answers it.
    TDatabaseField* AddField(std::unique_ptr<TDatabaseField> field);
};
