#pragma once

#include "carddoc/RenderMode.h"
#include "platform/rtl/Types.h"

#include <cstdint>

#include <QPointF>
#include <QSizeF>

class QTextDocument;
class TCanvas;

// Draws a text frame's content onto a canvas: page 1 of the text laid out on
// the frame's page (the lines that fit it), at the frame's place, scaled as the
// canvas maps. The layout is in twips whatever the device (TFrameLayout), so the
// lines break alike on the screen at every zoom, on the printer and in pictures.
class TRichTextPainter {
public:
    // What a frame gives to be drawn.
    struct TFrame {
        // The frame's rectangle on the canvas (TCardObject::GetDeviceRect) and
        // on the screen at 100 % (GetScreenRect).
        TRect DeviceRect;
        TRect ScreenRect;
        // The page the text is laid out on, twips.
        QSizeF Page;
        // The page is filled white under the text.
        bool Opaque = true;
    };

    // Draws doc (laid out at the page's width) for frame, moved by dx, dy.
    static void Draw(TCanvas& canvas, const QTextDocument& doc, const TFrame& frame, int32_t dx, int32_t dy,
                     TRenderMode mode);

    // The scale percent of the canvas's mapping, as the drawing uses it.
    static int32_t CanvasZoom(const TCanvas& canvas);
    // Where the page's top-left lands on the canvas's device (pixels) and how
    // many device pixels a twip takes across and down.
    struct TPlacement {
        QPointF Origin;
        double ScaleX = 0;
        double ScaleY = 0;
    };
    static TPlacement Place(const TCanvas& canvas, const TFrame& frame, int32_t dx, int32_t dy, TRenderMode mode);
};
