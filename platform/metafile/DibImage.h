#pragma once

#include "platform/metafile/RecordBytes.h"

#include <QImage>

// Device-independent bitmaps as metafiles carry them: a BITMAPINFO (a core,
// info, V4 or V5 header, then colour masks and palette) and the pixel rows,
// bottom-up unless the height is negative. Handles 1, 4, 8, 16, 24 and 32 bits
// per pixel uncompressed or with bit fields, and embedded JPEG or PNG.
//
// Inconsistent sizes (a header, palette or rows longer than the bytes given, an
// impossible width, height or depth) raise EInvalidGraphic. A bitmap in a form
// not handled (run-length encoded, palette-index colours) gives a null image.
QImage DibImage(const TRecordBytes& info, const TRecordBytes& bits);
// Whether the rows run bottom-up (the source rectangles of the bit transfers
// count their rows from the bottom then).
bool DibBottomUp(const TRecordBytes& info);
// A packed bitmap: the BITMAPINFO immediately followed by the rows.
QImage PackedDibImage(const TRecordBytes& packed);
