/*
 * Builds bytes for the record tests: an object file whose root is one object of a given class and
 * version, and a metafile with one rectangle record. It also builds a metafile whose rectangle
 * record is short, and a bitmap of one colour.
 */
#include "tests/carddoc/objects/ObjectRecordTestSupport.h"

#include "platform/gdi/Bitmap.h"
#include "tests/platform/metafile/MetafileBuilder.h"
#include "tests/support/FileBytes.h"

#include <QImage>
#include <QRect>

namespace {

constexpr uint16_t WmfRectangle = 0x041B;

} // namespace

QByteArray ObjectFileBytes(const QByteArray& className, uint16_t classVersion, const TRect& bounds,
                           const QByteArray& data) {
    TBytes b;
    b.Raw("LCP").Word(2).Long(0).Word(0).Word(0xFFFF).Byte(1).Raw(CardObjectRecordBytes(bounds)).Raw(data);
    // As in KindFileBytes, the long at offset 5 receives the byte count up to the end of the
    // object's data.
    b.PatchLong(5, int32_t(b.Size()));
    b.Word(2).Word(classVersion).Short(className).Word(4).Short("TCardObject");
    b.Word(0);
    return b.Bytes();
}

QByteArray GoodWmf() {
    return TWmfBuilder(QRect(0, 0, 1440, 1440), 1440, 0).Record(WmfRectangle, {1000, 1000, 100, 100}).Bytes();
}

// The rectangle record here carries two values where GoodWmf gives four.
QByteArray DamagedWmf() {
    return TWmfBuilder(QRect(0, 0, 1440, 1440), 1440, 0).Record(WmfRectangle, {1, 2}).Bytes();
}

QByteArray BmpOf(int w, int h, uint32_t rgb) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    return TBitmap::FromImage(image).Bytes();
}
