/*
 * Registers every table class of the storage unit in the process-wide registry, so that reading a
 * file that names one of them finds its class. Each class goes in under its own name, and a
 * repeated call inserts the same entries again, replacing them with identical ones.
 */
#include "foundation/storage/StorageClasses.h"

#include "foundation/storage/ByteTable.h"
#include "foundation/storage/LongintTable.h"
#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/SmallPointTable.h"
#include "foundation/storage/StringTable.h"
#include "foundation/storage/WordTable.h"

void RegisterStorageClasses() {
    for (const TStoredClass* info : {
             &TDataTable::Class(),
             &TObjectTable::Class(),
             &TMultiObjectTable::Class(),
             &TByteTable::Class(),
             &TSortedByteTable::Class(),
             &TWordTable::Class(),
             &TSortedWordTable::Class(),
             &TLongintTable::Class(),
             &TSortedLongintTable::Class(),
             &TStringTable::Class(),
             &TSortedStringTable::Class(),
             &TSmallPointTable::Class(),
             &TSortedSmallPointTable::Class(),
         })
        RegisterClass(*info);
}
