/*
 * Holds the structure dialog's fields as stored objects of the TDatabaseField class.
 */
#include "foundation/database/DatabaseFieldTable.h"

DEFINE_STORED_CLASS(TDatabaseFieldTable, TObjectTableOf<TDatabaseField>)

TDatabaseFieldTable::TDatabaseFieldTable() : TObjectTableOf<TDatabaseField>(&TDatabaseField::Class()) {}

TDatabaseFieldTable::~TDatabaseFieldTable() = default;

TDatabaseField* TDatabaseFieldTable::AddField(std::unique_ptr<TDatabaseField> field) {
    // The pointer is taken before the move, since field is empty afterwards.
    TDatabaseField* added = field.get();
    Add(std::move(field));
    return added;
}
