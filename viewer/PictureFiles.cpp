#include "viewer/PictureFiles.h"

#include "foundation/pictures/LoadPCX.h"
#include "platform/gdi/Bitmap.h"
#include "platform/metafile/Metafile.h"
#include "platform/rtl/Exceptions.h"
#include "viewer/PictureRoutines.h"

#include <array>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace ombrix {

namespace {

struct TKeyKind {
    const char* Key;
    TPictureKind Kind;
};

// In the order the keys are compared.
constexpr std::array<TKeyKind, 11> PictureKeys = {{
    {"BMP", TPictureKind::pkBitmap},
    {"GIF", TPictureKind::pkBitmap},
    {"JPG", TPictureKind::pkBitmap},
    {"PCX", TPictureKind::pkBitmap},
    {"PNG", TPictureKind::pkBitmap},
    {"TIF", TPictureKind::pkBitmap},
    {"WMF", TPictureKind::pkMetafile},
    {"ICO", TPictureKind::pkIcon},
    {"AVI", TPictureKind::pkVideo},
    {"MOV", TPictureKind::pkVideo},
    {"MPG", TPictureKind::pkVideo},
}};

// Whole extensions of pictures whose key says nothing: Qt's image plug-ins read them.
constexpr std::array<const char*, 3> PictureExtensions = {"SVG", "SVGZ", "WEBP"};

bool IsPCX(const QString& fileName) {
    return PictureKey(fileName) == QLatin1String("PCX");
}

// True colour, keeping the transparency of a picture that has some.
QImage InTrueColour(const QImage& image) {
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// Decoders that make the picture at the size asked for instead of the whole one.
bool ScalesWhileDecoding(const QByteArray& format) {
    return format == "jpeg" || format == "svg" || format == "svgz";
}

[[noreturn]] void RaiseUnreadable(const QString& reason) {
    throw EInvalidGraphic(reason);
}

// Reads a PCX picture with our own reader; its errors become EInvalidGraphic.
QImage ReadPCX(const QString& fileName) {
    QImage image;
    try {
        image = LoadPCX(fileName)->ToImage();
    } catch (const Exception& e) {
        RaiseUnreadable(e.Message());
    }
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        RaiseUnreadable(QStringLiteral("Bitmap image is not valid"));
    return InTrueColour(image);
}

// The picture's size as its header gives it, without decoding it.
QSize HeaderSize(QImageReader& reader) {
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        RaiseUnreadable(reader.canRead() ? QStringLiteral("Bitmap image is not valid")
                                         : reader.errorString());
    return size;
}

QImage Decoded(QImageReader& reader) {
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        RaiseUnreadable(reader.errorString());
    return InTrueColour(image);
}

} // namespace

QString PictureKey(const QString& fileName) {
    return QFileInfo(fileName).suffix().left(3).toUpper();
}

TPictureKind PictureKindOfKey(const QString& key) {
    for (const TKeyKind& entry : PictureKeys)
        if (key == QLatin1String(entry.Key))
            return entry.Kind;
    return TPictureKind::pkOther;
}

TPictureKind PictureKindOfFile(const QString& fileName) {
    const TPictureKind kind = PictureKindOfKey(PictureKey(fileName));
    if (kind != TPictureKind::pkOther)
        return kind;
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    for (const char* known : PictureExtensions)
        if (extension == QLatin1String(known))
            return TPictureKind::pkBitmap;
    return TPictureKind::pkOther;
}

QImage ReadPicture(const QString& fileName) {
    if (IsPCX(fileName))
        return ReadPCX(fileName);
    QImageReader reader(fileName);
    HeaderSize(reader);
    return Decoded(reader);
}

QImage ReadMetafilePicture(const QString& fileName, int cellWidth) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseUnreadable(file.errorString());
    const TMetafile metafile(file.readAll());
    const QSize size(metafile.Width(), metafile.Height());
    if (size.width() <= 0 || size.height() <= 0)
        RaiseUnreadable(QStringLiteral("Metafile is not valid"));
    return metafile.ToImage(cellWidth > 0 ? ScaleToCell(size, cellWidth)
                                          : metafile.BoundedSize(MaxMetafilePicture));
}

QImage ReadThumbnail(const QString& fileName, int cellWidth) {
    if (IsPCX(fileName)) {
        QImage picture = ReadPCX(fileName);
        const QSize target = ScaleToCell(picture.size(), cellWidth);
        FitBitmapInBox(picture, target.width(), target.height(), Qt::transparent);
        return picture;
    }
    QImageReader reader(fileName);
    const QSize size = HeaderSize(reader);
    const QSize target = ScaleToCell(size, cellWidth);
    if (target.isEmpty())
        RaiseUnreadable(QStringLiteral("Bitmap image is not valid"));
    // The JPEG decoder scales while it decodes, by eighths, to the smallest scale
    // that still covers the size asked for: a large photograph costs a fraction of
    // its full decoding. A drawing is drawn sharp at the size it is shown at.
    if (ScalesWhileDecoding(reader.format()))
        reader.setScaledSize(FitInBoxRect(size, target.width(), target.height()).size());
    return FitPictureInBox(Decoded(reader), size, target.width(), target.height(), Qt::transparent);
}

QImage LoadIconFile(const QString& fileName) {
    QImageReader reader(fileName);
    QImage icon = reader.read();
    if (icon.isNull())
        RaiseUnreadable(reader.errorString());
    return icon;
}

} // namespace ombrix
