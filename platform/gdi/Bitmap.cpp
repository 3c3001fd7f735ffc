#include "platform/gdi/Bitmap.h"

#include "platform/gdi/Canvas.h"
#include "platform/rtl/Exceptions.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <QBuffer>

namespace {
constexpr qsizetype BmpFileHeaderSize = 14;
// The old OS/2 header holds 16-bit sizes; every later header 32-bit ones.
constexpr uint32_t CoreHeaderSize = 12;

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
    return value == INT32_MIN ? 0 : std::abs(value);
}
} // namespace

TBitmap::TBitmap(QByteArray bmpFile) : FBytes(std::move(bmpFile)) {
    if (!IsBmpFile(FBytes))
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

TBitmap TBitmap::FromImage(const QImage& image) {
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
