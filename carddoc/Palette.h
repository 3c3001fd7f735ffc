#pragma once

#include "platform/gdi/Colors.h"

#include <cstdint>

// The sixteen colours page objects pick by index: black, maroon, green, olive,
// navy, purple, teal, silver, gray, red, lime, yellow, blue, fuchsia, aqua, white.
using TPaletteIndex = uint8_t;
inline constexpr int PaletteSize = 16;

inline constexpr TColor PaletteColors[PaletteSize] = {
    clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

inline constexpr bool IsPaletteIndex(int index) {
    return index >= 0 && index < PaletteSize;
}

// The colour of a palette index; an index beyond the palette is black.
inline constexpr TColor PaletteColor(int index) {
    return IsPaletteIndex(index) ? PaletteColors[index] : clBlack;
}
