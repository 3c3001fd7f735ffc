/*
 * Implements a widget that shows either a decoded QImage read from a file or a TBitmap, never
 * both, because each setter clears the control first. ReadImage reads the file and sorts its
 * errors without touching any widget, and SetImage installs the result. paintEvent decodes a
 * bitmap only at paint time and scales the picture into the widget through FitRect. Errors while
 * painting go to OnPaintError or to the event exception handler instead of leaving the paint
 * event.
 */
#include "platform/image/PMultiImage.h"

#include "platform/image/DamagedPicture.h"

#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {
constexpr const char* SInvalidPicture = "Bitmap image is not valid";
}

TPMultiImage::TPMultiImage(QWidget* parent) : QWidget(parent) {}

void TPMultiImage::SetImageName(const QString& fileName) {
    // Clearing before the read leaves the control empty when ReadImage throws.
    Clear();
    SetImage(fileName, ReadImage(fileName));
}

void TPMultiImage::SetImage(const QString& fileName, const QImage& image) {
    Clear();
    FImageName = fileName;
    FImage = image;
    update();
}

// A file the readers cannot read is damaged when it is of a format they know,
// by its extension or by its first bytes; only another is of an unsupported
// format.
QImage TPMultiImage::ReadImage(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    // The whole file is read into memory so that the same bytes feed both the reader and the
    // PictureEndsEarly check.
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The extension names the format first, as for a reader given the name.
    QImageReader reader(&buffer, QFileInfo(fileName).suffix().toLower().toLatin1());
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        // Only an unsupported format with an unknown extension keeps the reader's own message.
        // Every other failure, such as a ".png" whose bytes cannot be decoded, is reported as a
        // damaged file.
        if (reader.error() == QImageReader::UnsupportedFormatError && !NamesReadableFormat(fileName))
            throw EInvalidGraphic(reader.errorString());
        throw EInvalidGraphic(PictureFileDamagedMessage(fileName));
    }
    // This check runs after a successful read, because a truncated JPEG decodes without error.
    if (PictureEndsEarly(bytes))
        throw EInvalidGraphic(PictureFileDamagedMessage(fileName));
    return image;
}

void TPMultiImage::SetPicture(const TBitmap& bitmap) {
    Clear();
    FBitmap = bitmap;
    update();
}

TBitmap TPMultiImage::Picture() const {
    if (!FBitmap.Empty())
        return FBitmap;
    return FImage.isNull() ? TBitmap() : TBitmap::FromImage(FImage);
}

void TPMultiImage::Clear() {
    FImageName.clear();
    FBitmap = TBitmap();
    FImage = QImage();
    update();
}

bool TPMultiImage::Empty() const {
    return FBitmap.Empty() && FImage.isNull();
}

int32_t TPMultiImage::PictureWidth() const {
    return FBitmap.Empty() ? FImage.width() : FBitmap.Width();
}

int32_t TPMultiImage::PictureHeight() const {
    return FBitmap.Empty() ? FImage.height() : FBitmap.Height();
}

QRect TPMultiImage::FitRect(const QSize& size, const QRect& area) {
    if (size.isEmpty() || area.isEmpty())
        return {};
    // Example: a 200x100 picture in a 100x100 area fits as 100x50 and, centred, lands at (0,25). A
    // 1000x1 picture in a 10x10 area scales to 10x0, so the check below returns an empty rect.
    const QSize fitted = size.scaled(area.size(), Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return {};
    QRect placed(QPoint(), fitted);
    placed.moveCenter(area.center());
    return placed;
}

QImage TPMultiImage::DecodedImage() const {
    if (FBitmap.Empty())
        return FImage;
    QImage image = FBitmap.ToImage();
    if (image.isNull())
        throw EInvalidGraphic(QString::fromUtf8(SInvalidPicture));
    return image;
}

void TPMultiImage::paintEvent(QPaintEvent* /*event*/) {
    if (Empty())
        return;
    // The painter is made only after decoding succeeds, so a bitmap that fails to decode draws
    // nothing.
    try {
        const QImage image = DecodedImage();
        const QRect target = FitRect(image.size(), rect());
        if (target.isEmpty())
            return;
        QPainter painter(this);
        painter.drawImage(target, image);
    } catch (const std::exception& e) {
        if (OnPaintError)
            RunEventHandler(this, [&] { OnPaintError(this, e); });
        else
            HandleEventException(this, e);
    }
}

void TPMultiImage::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
    if (OnDblClick)
        RunEventHandler(this, [this] { OnDblClick(this); });
}
