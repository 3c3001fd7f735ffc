/*
 * Sizing and resizing for thumbnails, computed in 64-bit integers so that products of large sides
 * do not overflow an int. ScaleToCell gives a picture's size in a cell, FitInBoxRect gives its
 * place in a box, and ResizeBitmap stretches the pixels to a new size. FitPictureInBox joins the
 * last two and draws the resized picture onto a filled box. A size without area raises
 * EInvalidGraphic, and a bitmap that cannot be allocated raises EOutOfMemory.
 */
#include "viewer/PictureRoutines.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstdint>

#include <QPainter>

namespace ombrix {

namespace {

constexpr const char* SNoPictureArea = "Bitmap image is not valid";

void RequireArea(QSize size) {
    if (size.width() <= 0 || size.height() <= 0)
        throw EInvalidGraphic(QString::fromUtf8(SNoPictureArea));
}

// A w x h bitmap filled with fill; with an alpha channel when it must keep
// transparency (a transparent picture or fill).
QImage FilledBitmap(int w, int h, QColor fill, bool transparent) {
    QImage bitmap(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (bitmap.isNull())
        throw EOutOfMemory(QStringLiteral("Out of memory"));
    bitmap.fill(fill);
    return bitmap;
}

} // namespace

// Example: a 200 x 100 picture in a cell 80 wide. 200*64 = 12800 exceeds 100*80 = 8000, so the
// width wins and the height is 100*80/200 = 40, giving 80 x 40.
QSize ScaleToCell(QSize picture, int cellWidth) {
    const int64_t pw = picture.width();
    const int64_t ph = picture.height();
    if (pw <= 0 || ph <= 0 || cellWidth <= 0)
        return {};
    // pw / cellWidth > ph / CellHeight, compared exactly.
    // A sliver of a picture keeps one pixel of its short side rather than none.
    if (pw * CellHeight > ph * cellWidth)
        return {cellWidth, static_cast<int>(std::max<int64_t>(1, ph * cellWidth / pw))};
    return {static_cast<int>(std::max<int64_t>(1, pw * CellHeight / ph)), CellHeight};
}

QRect FitInBoxRect(QSize picture, int w, int h) {
    const int64_t pw = picture.width();
    const int64_t ph = picture.height();
    if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0)
        return {};
    // Example: 200 x 100 in an 80 x 64 box gives 8000/200 = 40 and 6400/100 = 64 percent. The
    // smaller, 40, gives 80 x 40, placed at (0, 12).
    const int64_t percent = std::min(int64_t{w} * 100 / pw, int64_t{h} * 100 / ph);
    const int newWidth = static_cast<int>(std::max<int64_t>(1, pw * percent / 100));
    const int newHeight = static_cast<int>(std::max<int64_t>(1, percent * ph / 100));
    return {(w - newWidth) / 2, (h - newHeight) / 2, newWidth, newHeight};
}

// Example: old 10 to new 25 gives 25, old 10 to new 30 gives 31, and old 20 to new 10 keeps 20.
int ResizeCopyExtent(int oldExtent, int newExtent) {
    if (oldExtent >= newExtent)
        return oldExtent;
    return newExtent % oldExtent == 0 ? newExtent + 1 : newExtent;
}

void ResizeBitmap(QImage& bitmap, int w, int h) {
    RequireArea(bitmap.size());
    RequireArea(QSize(w, h));
    if (bitmap.size() == QSize(w, h))
        return;
    const bool transparent = bitmap.hasAlphaChannel();
    // The copy is at least as large as both the old bitmap and the target. The picture is drawn
    // into its top-left w x h part, the rest stays filled, and only that part is kept.
    QImage copy = FilledBitmap(ResizeCopyExtent(bitmap.width(), w), ResizeCopyExtent(bitmap.height(), h),
                               transparent ? QColor(Qt::transparent) : QColor(Qt::white), transparent);
    {
        // The painter lives in its own block, so it has finished drawing before the copy is cut.
        QPainter painter(&copy);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, w, h), bitmap);
    }
    bitmap = copy.copy(0, 0, w, h);
}

QImage FitPictureInBox(const QImage& decoded, QSize pictureSize, int w, int h, QColor fill) {
    RequireArea(decoded.size());
    const QRect placed = FitInBoxRect(pictureSize, w, h);
    if (placed.isEmpty())
        throw EInvalidGraphic(QString::fromUtf8(SNoPictureArea));
    QImage picture = decoded;
    ResizeBitmap(picture, placed.width(), placed.height());
    QImage box = FilledBitmap(w, h, fill, picture.hasAlphaChannel() || fill.alpha() < 255);
    QPainter painter(&box);
    painter.drawImage(placed.topLeft(), picture);
    return box;
}

void FitBitmapInBox(QImage& bitmap, int w, int h, QColor fill) {
    bitmap = FitPictureInBox(bitmap, bitmap.size(), w, h, fill);
}

} // namespace ombrix
