#pragma once

#include "platform/gdi/Graphic.h"

#include <utility>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// A bitmap picture kept as the bytes of its Windows BMP file, exactly as read, so
// that writing it back gives the same bytes.
class TBitmap : public TGraphic {
public:
    TBitmap() = default;
    // Raises EInvalidGraphic when the bytes do not start a BMP file.
    explicit TBitmap(QByteArray bmpFile);
    // A BMP file made from an image, with the image's resolution. An image with
    // see-through pixels is kept as a 32-bit BMP whose header names an alpha
    // mask, so that it is drawn over what lies below it; any other as Qt writes
    // it (24 bits a pixel for true colour).
    static TBitmap FromImage(const QImage& image);

    bool Empty() const override { return FBytes.isEmpty(); }
    const QByteArray& Bytes() const { return FBytes; }

    // The size its header gives (0 when the header is too short to tell).
    int32_t Width() const override;
    int32_t Height() const override;
    // The resolution its header gives, in pixels per metre (0 when it gives none).
    int32_t PixelsPerMeterX() const;
    int32_t PixelsPerMeterY() const;
    // The decoded picture; a null image when the bytes cannot be decoded.
    QImage ToImage() const;
    // Stretches the picture over rect; a bitmap that cannot be decoded draws
    // nothing.
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    static bool IsBmpFile(const QByteArray& bytes);

    // The logical palette the picture is shown with on a display that has one;
    // empty for none.
    const QList<QRgb>& Palette() const { return FPalette; }
    void SetPalette(QList<QRgb> palette) { FPalette = std::move(palette); }

private:
    QByteArray FBytes;
    QList<QRgb> FPalette;
    // Decoded on first use; images share their pixels, so copies stay cheap.
    mutable QImage FImage;
    mutable bool FDecoded = false;
};
