/*
 * Recognises the two metafile headers in raw bytes, reports the picture's own size in pixels at 96
 * per inch, and hands drawing to the enhanced or the Windows player. The constructor decides once
 * which kind the bytes are, and Width, Height and Draw rely on that choice. ToImage and
 * BoundedSize are built on Draw and on the own size.
 */
#include "platform/metafile/Metafile.h"

#include "platform/gdi/Canvas.h"
#include "platform/metafile/EmfPlayer.h"
#include "platform/metafile/WmfPlayer.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t EmrHeader = 1;
constexpr uint32_t EnhancedSignature = 0x464D4520; // " EMF"
constexpr qsizetype EnhancedHeaderMinimum = 88;
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr qsizetype PlaceableHeaderSize = 22;
constexpr qsizetype WindowsHeaderSize = 18;
constexpr double ScreenPixelsPerInch = 96;
constexpr double HundredthsMmPerInch = 2540;

// Copies four bytes without needing alignment, in host byte order; nothing is checked here, so the
// caller must already know that offset + 4 is within the bytes.
uint32_t DWordAt(const QByteArray& bytes, qsizetype offset) {
    uint32_t value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

uint16_t WordAt(const QByteArray& bytes, qsizetype offset) {
    uint16_t value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// Works from the absolute length, so a reversed frame still gives a positive size. For example,
// 2540 hundredths of a millimetre at 2540 per inch gives 96 pixels. Zero or negative units per
// inch give 0.
int32_t PixelsOf(double length, double unitsPerInch) {
    if (unitsPerInch <= 0)
        return 0;
    return int32_t(std::lround(std::abs(length) * ScreenPixelsPerInch / unitsPerInch));
}

} // namespace

TMetafile::TMetafile(QByteArray bytes) : FBytes(std::move(bytes)) {
    // The enhanced header is tried first. Bytes that pass neither check raise, so a non-empty
    // TMetafile always has a recognised header.
    FEnhanced = HasEnhancedHeader(FBytes);
    if (!FEnhanced && !HasPlaceableHeader(FBytes))
        throw EInvalidGraphic(QStringLiteral("Metafile is not valid"));
}

bool TMetafile::HasEnhancedHeader(const QByteArray& bytes) {
    // The 88-byte minimum keeps the reads at offsets 0, 40 and 48 inside the bytes.
    return bytes.size() >= EnhancedHeaderMinimum && DWordAt(bytes, 0) == EmrHeader &&
           DWordAt(bytes, 40) == EnhancedSignature;
}

bool TMetafile::HasPlaceableHeader(const QByteArray& bytes) {
    // 40 bytes cover the placeable header and the whole Windows header after it, including the
    // size field at offset 28. The Windows header must state its own length as 9 words.
    if (bytes.size() < PlaceableHeaderSize + WindowsHeaderSize || DWordAt(bytes, 0) != PlaceableKey)
        return false;
    uint16_t type = WordAt(bytes, PlaceableHeaderSize);
    uint16_t headerWords = WordAt(bytes, PlaceableHeaderSize + 2);
    return (type == 1 || type == 2) && headerWords == WindowsHeaderSize / 2;
}

int64_t TMetafile::DeclaredSize(const QByteArray& bytes) {
    if (HasEnhancedHeader(bytes))
        return DWordAt(bytes, 48);
    if (HasPlaceableHeader(bytes))
        return PlaceableHeaderSize + 2 * int64_t(DWordAt(bytes, PlaceableHeaderSize + 6));
    return -1;
}

// The frame's or bounding box's extent along one axis (0 for x, 1 for y).
namespace {

int32_t OwnSize(const QByteArray& bytes, bool enhanced, int axis) {
    // An empty metafile comes from the default constructor. Any other has passed a header check,
    // so these offsets are readable.
    if (bytes.isEmpty())
        return 0;
    if (enhanced) {
        // The difference is taken in double, so extreme corner values cannot overflow int32.
        const double length =
            int32_t(DWordAt(bytes, 32 + 4 * axis)) - double(int32_t(DWordAt(bytes, 24 + 4 * axis)));
        return PixelsOf(length, HundredthsMmPerInch);
    }
    const double length =
        int16_t(WordAt(bytes, 10 + 2 * axis)) - double(int16_t(WordAt(bytes, 6 + 2 * axis)));
    return PixelsOf(length, WordAt(bytes, 14));
}

} // namespace

int32_t TMetafile::Width() const {
    return OwnSize(FBytes, FEnhanced, 0);
}

int32_t TMetafile::Height() const {
    return OwnSize(FBytes, FEnhanced, 1);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) const {
    if (Empty())
        return;
    if (FEnhanced)
        TEmfPlayer(FBytes, canvas, rect).Play();
    else
        TWmfPlayer(FBytes, canvas, rect).Play();
}

QImage TMetafile::ToImage(QSize size) const {
    // An empty size raises before any image is allocated.
    if (size.isEmpty())
        throw EInvalidGraphic(QStringLiteral("Metafile is not valid"));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TCanvas canvas(picture);
    canvas.StretchDraw(TRect{0, 0, size.width(), size.height()}, *this);
    return picture;
}

QSize TMetafile::BoundedSize(int maxSide) const {
    const QSize size(Width(), Height());
    // For example, 4000 by 2000 with maxSide 1000 becomes 1000 by 500. A size that already fits,
    // or is empty, is returned unchanged.
    if (size.isEmpty() || (size.width() <= maxSide && size.height() <= maxSide))
        return size;
    return size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
}
