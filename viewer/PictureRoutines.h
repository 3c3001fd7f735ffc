#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

namespace ombrix {

// The viewer's picture arithmetic: how a picture is scaled into a list cell, fitted
// into a box and resized. Every size is in pixels; halves round toward zero.

// The height of every list cell.
inline constexpr int CellHeight = 64;

// The size a picture of size picture gets in a cell cellWidth wide and CellHeight
// high: the full cell width when the picture is relatively wider than the cell,
// else the full cell height, the other side in proportion (small pictures are
// enlarged); the short side is at least one pixel. Empty for a picture or cell without area, which has no
// such size.
QSize ScaleToCell(QSize picture, int cellWidth);

// Where FitBitmapInBox draws a picture of size picture in a w x h box: the picture
// resized by the whole percentage that fits both sides (at least 1 x 1 pixel) and
// centred. Empty for a picture or box without area.
QRect FitInBoxRect(QSize picture, int w, int h);

// The side a resized copy starts with before it is cut back: the old side when the
// new one is not larger, else the new one, or one more when the new side is an exact
// multiple of the old.
int ResizeCopyExtent(int oldExtent, int newExtent);

// Replaces bitmap by a w x h copy, the old picture stretched onto it pixel by pixel
// (nearest pixel, no blending); a transparent picture keeps its transparency.
// Nothing when it already has that size. Raises EInvalidGraphic for an empty
// bitmap or size.
void ResizeBitmap(QImage& bitmap, int w, int h);

// Replaces bitmap by a w x h bitmap filled with fill, the picture resized into it
// as FitInBoxRect says. The result keeps an alpha channel when the picture has one
// or fill is transparent. Raises EInvalidGraphic for an empty bitmap or box; the
// old bitmap is kept then.
void FitBitmapInBox(QImage& bitmap, int w, int h, QColor fill);
// The same for a picture whose true size is pictureSize but which was decoded at a
// smaller scale (decoded): the placement follows the true size, the pixels come from
// decoded.
QImage FitPictureInBox(const QImage& decoded, QSize pictureSize, int w, int h, QColor fill);

} // namespace ombrix
