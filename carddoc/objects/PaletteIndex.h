#pragma once

#include "platform/gdi/Colors.h"

#include <cstdint>

// A colour of shapes, lines, combs and fields: an index into the fixed palette of
// sixteen colours (black, maroon, green, olive, navy, purple, teal, silver, gray,
// red, lime, yellow, blue, fuchsia, aqua, white).
using TPaletteIndex = uint8_t;

inline constexpr int PaletteSize = 16;

// The colour of an index; black for an index outside the palette.
TColor PaletteColor(TPaletteIndex index);
// The index, or black's for one outside the palette (a setting of the INI file
// may hold any byte; a document never keeps one).
inline constexpr TPaletteIndex ValidPaletteIndex(int index) {
    return index >= 0 && index < PaletteSize ? TPaletteIndex(index) : 0;
}

// Reads a palette index from a stored record; an index outside the palette is a
// damaged file.
class TStorage;
TPaletteIndex ReadPaletteIndex(TStorage& storage);
