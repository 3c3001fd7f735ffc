#pragma once

#include "carddoc/objects/ControlObject.h"

#include <cstdint>

#include <QSize>

// A hosted-control object whose look holds text (the headline, the rich text
// frame, the table grid). The canvas draws text upright whatever its mapping, so
// on a mirrored or turned panel the object is drawn forward and then mirrored as
// a whole: into a picture with a transparent background that is drawn through
// the mirrored mapping, or, on a printer and wherever that picture would be
// large, straight through a mirroring transform of the canvas's painter.
class TTextControlObject : public TControlObject {
public:
    // Draw, mirrored on each axis the canvas's mapping mirrors.
    void DrawMirrored(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;

    // Whether mirrored drawing of deviceSize pixels on the canvas goes through a
    // picture: never on a printer, and not above MaxMirrorPicturePixels.
    static bool MirrorsThroughPicture(const TCanvas& canvas, QSize deviceSize);
    static constexpr int64_t MaxMirrorPicturePixels = int64_t(2048) * 2048;

protected:
    TTextControlObject(bool centerH, bool centerV) : TControlObject(centerH, centerV) {}
    explicit TTextControlObject(TStored::EmptyInstance empty) : TControlObject(empty) {}

private:
    // r: the object's logical rectangle on the canvas; device: the pixels it covers.
    void DrawMirroredThroughPicture(TCanvas& canvas, const TRect& r, const QRect& device, int32_t dx,
                                    int32_t dy, TRenderMode mode);
    void DrawMirroredThroughPainter(TCanvas& canvas, const TRect& r, const QRect& device, int32_t dx,
                                    int32_t dy, TRenderMode mode);
};
