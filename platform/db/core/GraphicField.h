#pragma once

#include "platform/db/core/BlobField.h"

// A picture: a BMP file behind the class library's 8-byte graphic header (16-bit
// count 1, 16-bit type 0x0100, 32-bit size of what follows), as the tables that
// users bring hold it. The field deals in the BMP file's bytes, so that the
// data sets need no drawing library: TBitmap takes and gives them.
class TGraphicField : public TBlobField {
public:
    TGraphicField();

    // Stores the BMP file's bytes behind the header; no bytes clear the field.
    void LoadFromBmp(const QByteArray& bmpFile);
    // The BMP file's bytes with the header taken off (also accepted without it);
    // none for NULL. Whether they are a picture is TBitmap's to tell.
    QByteArray SaveToBmp() const;

    // The 8-byte header put before bmp, and taken off again (bytes without a
    // header come back as they are).
    static QByteArray AddGraphicHeader(const QByteArray& bmp);
    static QByteArray StripGraphicHeader(const QByteArray& stored);
};
