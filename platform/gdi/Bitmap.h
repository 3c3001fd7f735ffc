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
    // A BMP file made from an image.
    static TBitmap FromImage(const QImage& image);

    bool Empty() const override { return FBytes.isEmpty(); }
    const QByteArray& Bytes() const { return FBytes; }

    // The size its header gives (0 when the header is too short to tell).
    int32_t Width() const override;
    int32_t Height() const override;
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
