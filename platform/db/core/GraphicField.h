#pragma once

#include "platform/db/core/BlobField.h"

class TBitmap;

// A picture: a BMP file behind the class library's 8-byte graphic header (16-bit
// count 1, 16-bit type 0x0100, 32-bit size of what follows), as tables of the
// original programs hold it.
class TGraphicField : public TBlobField {
public:
    TGraphicField();

    // Stores the bitmap's BMP bytes behind the header; an empty bitmap clears the field.
    void LoadFromBitmap(const TBitmap& bitmap);
    // The BMP bytes with the header taken off (also accepted without it); an empty
    // bitmap for NULL. Raises EInvalidGraphic when the bytes are no BMP file.
    TBitmap SaveToBitmap() const;

    // The 8-byte header put before bmp, and taken off again (bytes without a
    // header come back as they are).
    static QByteArray AddGraphicHeader(const QByteArray& bmp);
    static QByteArray StripGraphicHeader(const QByteArray& stored);
};
