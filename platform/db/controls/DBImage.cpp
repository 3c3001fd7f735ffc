/*
 * Shows the current record's graphic field as a picture; the picture is decoded on each data
 * change and drawn by paintEvent.
 */
#include "platform/db/controls/DBImage.h"

#include "platform/db/core/BlobField.h"
#include "platform/db/core/GraphicField.h"
#include "platform/gdi/Bitmap.h"

#include <QPainter>

TDBImage::TDBImage(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TDBImage::SetStretch(bool stretch) {
    FStretch = stretch;
    update();
}

void TDBImage::SetCenter(bool center) {
    FCenter = center;
    update();
}

QImage TDBImage::PictureOf(const QByteArray& stored) {
    // Any graphic header is stripped first; only BMP content is decoded, and anything else gives a
    // null image.
    const QByteArray bmp = TGraphicField::StripGraphicHeader(stored);
    if (!TBitmap::IsBmpFile(bmp)) {
        return QImage();
    }
    return TBitmap(bmp).ToImage();
}

void TDBImage::DataChange() {
    // No field, or a field that is not a blob, clears the picture.
    const auto* field = dynamic_cast<const TBlobField*>(Field());
    FPicture = field != nullptr ? PictureOf(field->AsBytes()) : QImage();
    update();
}

void TDBImage::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (FPicture.isNull()) {
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    // Clipping keeps a picture larger than the control from painting over the frame.
    painter.setClipRect(area);
    if (FStretch) {
        painter.drawImage(area, FPicture);
        return;
    }
    // Unstretched, the picture keeps its size; centred, a 40×40 picture in a 100×60 area starts
    // 30,10 from the contents' corner.
    QRect place(area.topLeft(), FPicture.size());
    if (FCenter) {
        place.moveCenter(area.center());
    }
    painter.drawImage(place.topLeft(), FPicture);
}
