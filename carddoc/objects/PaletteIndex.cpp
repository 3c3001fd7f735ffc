#include "carddoc/objects/PaletteIndex.h"

#include "foundation/storage/Storage.h"

#include <array>

namespace {

constexpr std::array<TColor, PaletteSize> Palette{
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

} // namespace

TColor PaletteColor(TPaletteIndex index) {
    return index < PaletteSize ? Palette[index] : Palette[0];
}

TPaletteIndex ReadPaletteIndex(TStorage& storage) {
    const uint8_t index = storage.ReadByte();
    if (index >= PaletteSize)
        TStorage::RaiseInvalidFormat();
    return index;
}
