/*
 * Keeps a BMP file's bytes as given and reads size and resolution straight from their header,
 * decoding to a QImage only on the first ToImage and caching that result, failures included.
 * FromImage encodes: an image with any pixel not fully opaque becomes a hand-written 32-bit BMP
 * with a version 5 header and an alpha mask, and any other goes through Qt's BMP writer. The
 * constructor checks only the "BM" signature and the 14-byte length, so each header read guards
 * its offset and yields zero for missing bytes.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/gdi/Canvas.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <QBuffer>
#include <QtEndian>

namespace {
constexpr qsizetype BmpFileHeaderSize = 14;
// The old OS/2 header holds 16-bit sizes; every later header 32-bit ones.
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t V5HeaderSize = 124;
constexpr uint32_t BitFieldsCompression = 3;
constexpr uint32_t SRgbColourSpace = 0x73524742; // 'sRGB'
constexpr uint32_t PerceptualIntent = 4;
constexpr qsizetype EndpointsAndGammaSize = 48;

// An out-of-range offset gives a zero T rather than reading past the bytes.
template <typename T>
T ValueAt(const QByteArray& bytes, qsizetype offset) {
    T value{};
    if (offset + qsizetype(sizeof value) <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// The width (first) or height (second) of the bitmap's header.
int32_t HeaderDimension(const QByteArray& bytes, int which) {
    const uint32_t headerSize = ValueAt<uint32_t>(bytes, BmpFileHeaderSize);
    if (headerSize == CoreHeaderSize)
        return ValueAt<uint16_t>(bytes, BmpFileHeaderSize + 4 + 2 * which);
    if (headerSize < 16)
        return 0;
    // A negative height marks a top-down bitmap.
    const int32_t value = ValueAt<int32_t>(bytes, BmpFileHeaderSize + 4 + 4 * which);
    // A height of -600 gives 600; std::abs of INT32_MIN would overflow, so that value gives 0.
    return value == INT32_MIN ? 0 : std::abs(value);
}

// The horizontal (first) or vertical (second) resolution of the bitmap's header.
int32_t HeaderResolution(const QByteArray& bytes, int which) {
    const uint32_t headerSize = ValueAt<uint32_t>(bytes, BmpFileHeaderSize);
    if (headerSize < InfoHeaderSize)
        return 0;
    // Resolutions sit at bytes 38 and 42; a negative value gives 0.
    return std::max(0, ValueAt<int32_t>(bytes, BmpFileHeaderSize + 24 + 4 * which));
}

bool HasSeeThroughPixels(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    // Converting puts alpha in the top byte whatever the source format; an alpha channel whose
    // pixels are all 255 still counts as opaque.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

void Append32(QByteArray& bytes, uint32_t value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// A bottom-up 32-bit BMP with a version 5 header whose masks name blue, green,
// red and alpha bytes in that order (the layout of Qt's ARGB32 in memory).
QByteArray AlphaBmpFile(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const auto rowBytes = uint32_t(argb.width()) * 4;
    // Four bytes a pixel keep every row a multiple of four, so rows need no padding: 3×2 pixels
    // give 24 pixel bytes at offset 138, a 162-byte file.
    const uint32_t pixelBytes = rowBytes * uint32_t(argb.height());
    const uint32_t offset = uint32_t(BmpFileHeaderSize) + V5HeaderSize;
    QByteArray bytes;
    bytes.reserve(qsizetype(offset + pixelBytes));
    bytes.append("BM");
    Append32(bytes, offset + pixelBytes);
    Append32(bytes, 0);
    Append32(bytes, offset);
    Append32(bytes, V5HeaderSize);
    Append32(bytes, uint32_t(argb.width()));
    // A positive height marks bottom-up rows, which is why the pixels below start from the last
    // line.
    Append32(bytes, uint32_t(argb.height()));
    Append32(bytes, 1 | (32 << 16)); // one plane, 32 bits a pixel
    Append32(bytes, BitFieldsCompression);
    Append32(bytes, pixelBytes);
    Append32(bytes, uint32_t(std::max(0, argb.dotsPerMeterX())));
    Append32(bytes, uint32_t(std::max(0, argb.dotsPerMeterY())));
    Append32(bytes, 0); // colours used
    Append32(bytes, 0); // colours important
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        Append32(bytes, mask);
    // The 40 basic bytes, 16 of masks, 4 of colour space, 48 of endpoints and gamma, 4 of intent
    // and 12 of profile and reserved fields fill the header's 124 bytes.
    Append32(bytes, SRgbColourSpace);
    bytes.append(QByteArray(EndpointsAndGammaSize, '\0')); // unused for sRGB
    Append32(bytes, PerceptualIntent);
    Append32(bytes, 0); // no profile
    Append32(bytes, 0);
    Append32(bytes, 0);
    for (int y = argb.height() - 1; y >= 0; --y)
        for (int x = 0; x < argb.width(); ++x)
            Append32(bytes, reinterpret_cast<const QRgb*>(argb.constScanLine(y))[x]);
    return bytes;
}
} // namespace

TBitmap::TBitmap(QByteArray bmpFile) : FBytes(std::move(bmpFile)) {
    if (!IsBmpFile(FBytes))
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

TBitmap TBitmap::FromImage(const QImage& image) {
    // A null image skips the alpha path and fails below with the same exception as a failed write.
    if (!image.isNull() && HasSeeThroughPixels(image))
        return TBitmap(AlphaBmpFile(image));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "BMP"))
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    return TBitmap(bytes);
}

bool TBitmap::IsBmpFile(const QByteArray& bytes) {
    return bytes.size() >= BmpFileHeaderSize && bytes.startsWith("BM");
}

int32_t TBitmap::Width() const {
    return HeaderDimension(FBytes, 0);
}

int32_t TBitmap::Height() const {
    return HeaderDimension(FBytes, 1);
}

int32_t TBitmap::PixelsPerMeterX() const {
    return HeaderResolution(FBytes, 0);
}

int32_t TBitmap::PixelsPerMeterY() const {
    return HeaderResolution(FBytes, 1);
}

QImage TBitmap::ToImage() const {
    if (!FDecoded) {
        FImage = FBytes.isEmpty() ? QImage() : QImage::fromData(FBytes, "BMP");
        FDecoded = true;
    }
    return FImage;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    const QImage image = ToImage();
    if (!image.isNull())
        canvas.StretchDraw(rect, image);
}
