#pragma once

#include "platform/gdi/Colors.h"

#include <cstdint>

class TStorage;

// A colour of headlines, shapes, lines, combs, fields and grids: an index into the
// fixed palette of sixteen colours (black, maroon, green, olive, navy, purple,
// teal, silver, gray, red, lime, yellow, blue, fuchsia, aqua, white).
using TPaletteIndex = uint8_t;

inline constexpr int PaletteSize = 16;

inline constexpr TColor PaletteColors[PaletteSize] = {
    clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

inline constexpr bool IsPaletteIndex(int index) {
    return index >= 0 && index < PaletteSize;
}

// The colour of an index; black for an index outside the palette.
inline constexpr TColor PaletteColor(int index) {
    return IsPaletteIndex(index) ? PaletteColors[index] : clBlack;
}

// The index, or black's for one outside the palette (a setting of the INI file
// may hold any byte; a document never keeps one).
inline constexpr TPaletteIndex ValidPaletteIndex(int index) {
    return IsPaletteIndex(index) ? TPaletteIndex(index) : 0;
}

// Reads a palette index from a stored record; an index outside the palette is a
// damaged file.
TPaletteIndex ReadPaletteIndex(TStorage& storage);
