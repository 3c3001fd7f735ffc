#include "platform/image/PngFile.h"

#include "platform/rtl/Exceptions.h"

#include <png.h>

#include <QFile>

namespace {

// Larger than any icon or small picture the program reads this way; a damaged
// header that claims more is refused before memory is asked for.
constexpr png_uint_32 LargestSide = 16384;

// libpng's 8-bit straight-alpha layout that is QImage::Format_ARGB32 in memory.
constexpr png_uint_32 ArgbLayout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

[[noreturn]] void RaiseDamaged(const QString& fileName, const char* reason) {
    throw EInvalidGraphic(QStringLiteral("The picture file %1 cannot be read: %2")
                              .arg(fileName, QString::fromLocal8Bit(reason)));
}

} // namespace

QImage ReadPngFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("The picture file %1 cannot be opened: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size())))
        RaiseDamaged(fileName, png.message);
    if (png.width > LargestSide || png.height > LargestSide) {
        png_image_free(&png);
        RaiseDamaged(fileName, "the picture is too large");
    }
    png.format = ArgbLayout;
    QImage image(int(png.width), int(png.height), QImage::Format_ARGB32);
    if (image.isNull()) {
        png_image_free(&png);
        RaiseDamaged(fileName, "there is not enough memory for the picture");
    }
    if (!png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr))
        RaiseDamaged(fileName, png.message);
    return image;
}
