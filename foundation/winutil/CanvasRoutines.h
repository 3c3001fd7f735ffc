#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>

class TCanvas;

// The resolution and zoom of a canvas (platform/gdi).

// Pixels per logical inch of the canvas's device: X horizontally, Y vertically.
// A printer's canvas exists only for a print job, so its device is always the
// printer itself.
TPoint GetCanvasDPI(const TCanvas& canvas);
void GetCanvasDPI(const TCanvas& canvas, TPoint& dpi);

// Zoom 100: one logical unit per pixel (MM_TEXT). Any other zoom: an isotropic
// mapping with window extent 100 x 100 and viewport extent zoom x zoom, so that
// logical units are device pixels at 100 percent.
void SetCanvasZoom(TCanvas& canvas, int32_t zoom);
// 100 when the viewport's extents differ; else |viewport width x 100 / window
// width|, rounded as MulDiv rounds.
int32_t GetCanvasZoom(const TCanvas& canvas);
