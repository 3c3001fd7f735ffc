/*
 * Registers the stored table class; its items may be any kind.
 */
#include "carddoc/CardObjectTable.h"

DEFINE_STORED_CLASS(TCardObjectTable, TObjectTableOf<TCardObject>)

TCardObjectTable::TCardObjectTable() : TObjectTableOf<TCardObject>(nullptr) {}
