/*
 * Defines the stored-class information of both point tables; points compare as longints.
 */
#include "foundation/storage/SmallPointTable.h"

#include "foundation/storage/LongintTable.h"

DEFINE_STORED_CLASS(TSmallPointTable, TDataTable)
DEFINE_STORED_CLASS(TSortedSmallPointTable, TSmallPointTable)

int TSmallPointTable::Compare(const void* item1, const void* item2) const {
    return CompareLongints(item1, item2);
}
