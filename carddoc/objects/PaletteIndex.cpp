/*
 * Reads one stored byte as a palette index, and refuses any byte outside the palette.
 */
#include "carddoc/objects/PaletteIndex.h"

#include "foundation/storage/Storage.h"

TPaletteIndex ReadPaletteIndex(TStorage& storage) {
    const uint8_t index = storage.ReadByte();
    if (!IsPaletteIndex(index))
        TStorage::RaiseInvalidFormat();
    return index;
}
