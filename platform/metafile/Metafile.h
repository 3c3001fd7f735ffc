#pragma once

#include "platform/gdi/Graphic.h"

#include <cstdint>

#include <QByteArray>
#include <QImage>
#include <QSize>

// A metafile picture kept as its exact bytes: an enhanced metafile, or a Windows
// metafile with its 22-byte placeable header. The header is recognised here;
// the records are checked when the metafile is played. A canvas draws it
// (StretchDraw, Draw) by playing its records with our own player.
class TMetafile : public TGraphic {
public:
    TMetafile() = default;
    // Raises EInvalidGraphic when the bytes are neither kind of metafile.
    explicit TMetafile(QByteArray bytes);

    bool Empty() const override { return FBytes.isEmpty(); }
    // The picture's own size in pixels at 96 per inch: a placeable metafile's
    // bounding box, an enhanced metafile's frame.
    int32_t Width() const override;
    int32_t Height() const override;
    // Plays the records stretched over rect. A damaged record ends the picture
    // with EInvalidGraphic; what was drawn until then stays.
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    // The picture drawn on white into an image of that size; raises as Draw does.
    QImage ToImage(QSize size) const;
    // The own size, scaled down to fit maxSide pixels each way when it is larger:
    // a header may claim any size.
    QSize BoundedSize(int maxSide) const;
    bool Enhanced() const { return FEnhanced; }
    const QByteArray& Bytes() const { return FBytes; }

    static bool HasEnhancedHeader(const QByteArray& bytes);
    static bool HasPlaceableHeader(const QByteArray& bytes);
    // The size the metafile's own header gives for the whole metafile, in bytes
    // (for a placeable metafile including its placeable header); -1 when the bytes
    // are not a metafile.
    static int64_t DeclaredSize(const QByteArray& bytes);

private:
    QByteArray FBytes;
    bool FEnhanced = false;
};
