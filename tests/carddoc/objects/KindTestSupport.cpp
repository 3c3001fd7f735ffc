/*
 * Helpers for the kind tests. Object files are built by hand, written into the test folder and
 * read with LoadObjectFile, or saved with SaveObjectFile and read back as bytes. Objects are drawn
 * onto white RGB32 pictures, and their pixels are counted by exact colour.
 */
#include "tests/carddoc/objects/KindTestSupport.h"

#include "foundation/storage/ObjectFile.h"
#include "platform/gdi/Canvas.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/support/FileBytes.h"

#include <QFile>

QImage WhitePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The inner block ends the canvas before the image is returned, so the picture handed back is one
// the drawing has finished with.
QImage DrawnPicture(TCardObject& obj, int width, int height, int pixelsPerInch, TRenderMode mode) {
    QImage image = WhitePicture(width, height);
    {
        TCanvas canvas(image, pixelsPerInch);
        obj.Draw(canvas, 0, 0, mode);
    }
    return image;
}

// TColor keeps red in the low byte, then green, then blue: 0x0000FF gives red 255, green 0 and
// blue 0.
QColor QColorOfTColor(TColor color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Only exact matches count, so a pixel blended by smoothing counts toward neither this colour nor
// white, and CountInk includes it.
int CountPixels(const QImage& image, TColor color) {
    const QRgb wanted = QColorOfTColor(color).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == wanted;
    return count;
}

int CountInk(const QImage& image) {
    return image.width() * image.height() - CountPixels(image, clWhite);
}

QByteArray KindFileBytes(const QByteArray& className, uint16_t classVersion, const QByteArray& record,
                         const TRect& bounds, uint16_t objectVersion) {
    TBytes b;
    // The long at offset 5 (after the 3 letters and the 2-byte word) is a placeholder. It is
    // patched below with the byte count up to the end of the record.
    b.Raw("LCP").Word(2).Long(0).Word(1).Word(0xFFFF).Byte(1);
    b.Raw(CardObjectBytes(bounds, objectVersion)).Raw(record);
    b.PatchLong(5, int32_t(b.Size()));
    // The class table after the record names the page object class with objectVersion, then the
    // kind with classVersion.
    b.Word(2).Word(objectVersion).Short("TCardObject").Word(classVersion).Short(className);
    b.Word(0);
    return b.Bytes();
}

std::unique_ptr<TStored> LoadKindBytes(const QByteArray& bytes, const QString& folder) {
    const QString name = folder + QStringLiteral("/kind.dtp");
    QFile file(name);
    // Every call overwrites the same kind.dtp. A failed open or a short write raises at once, so a
    // truncated file is never read.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file");
    file.close();
    return LoadObjectFile(name);
}

QByteArray StoredKindBytes(const TStored& obj, const QString& folder) {
    const QString name = folder + QStringLiteral("/stored.dtp");
    SaveObjectFile(name, &obj);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
