#pragma once

#include "foundation/pictures/BadPCXFile.h"

#include <memory>

#include <QString>

class TBitmap;

// Reads a PC Paintbrush picture: 1 bit per pixel (black and white), 4 bits in four
// planes (16 colours of the header's colour map), 8 bits (256 colours of the
// palette at the end of the file) or 24 bits in three planes. The bitmap carries a
// palette for the 16- and 256-colour kinds, and for a true-colour picture only on
// a display with a palette (displayPaletteSize 256): then its first 255 distinct
// colours.
//
// Raises EBadPCXFile for a file that is not an acceptable PCX picture (damaged or
// truncated ones included); an error opening the file is raised as the file
// stream raises it.
std::unique_ptr<TBitmap> LoadPCX(const QString& fileName);
std::unique_ptr<TBitmap> LoadPCX(const QString& fileName, int displayPaletteSize);
