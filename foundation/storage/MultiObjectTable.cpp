/*
 * Defines the stored class of the mixed-class object table, based on TObjectTable.
 */
#include "foundation/storage/MultiObjectTable.h"

DEFINE_STORED_CLASS(TMultiObjectTable, TObjectTable)
