/*
 * Checks ReadPngFile: pictures Qt saves in several pixel formats read back with the same pixels, a
 * picture from Qt's resources reads, damaged, truncated and oversized files raise EInvalidGraphic
 * naming the file, and a missing one raises EFOpenError. The helpers build the test picture, write
 * raw bytes to a file and assemble a bare PNG header with a correct checksum.
 */
#include "platform/image/PngFile.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A picture of every alpha and colour step that matters: opaque, half and fully
// transparent pixels of different colours.
QImage TestPicture(QImage::Format format) {
    QImage picture(7, 5, QImage::Format_ARGB32);
    // On the 7 x 5 grid red reaches 6 x 40 = 240, green 4 x 60 = 240 and blue falls to 255 - 180 =
    // 75; alpha is 255 in columns 0, 3 and 6 and 40y + 10 (10 to 170) elsewhere.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 40, y * 60, 255 - x * 30, x % 3 == 0 ? 255 : 40 * y + 10));
    // Converting after filling gives each format its own losses, so the pixels read are compared
    // with this converted picture, not the ARGB32 one.
    return picture.convertToFormat(format);
}

void ExpectSamePixels(const QImage& read, const QImage& written) {
    ASSERT_EQ(read.size(), written.size());
    // ARGB32 gives the written picture the same non-premultiplied QRgb values that pixel() returns
    // for the read one.
    const QImage expected = written.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < read.height(); ++y) {
        for (int x = 0; x < read.width(); ++x) {
            const QRgb a = read.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            EXPECT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
            // The colour of a fully transparent pixel is not kept.
            if (qAlpha(b) > 0) {
                EXPECT_EQ(a, b) << x << "," << y;
            }
        }
    }
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // Each byte is XORed in, then eight shifts each XOR the constant in when the low bit was
        // set, as 0 - (crc & 1) is all ones or all zeros.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray BigEndian(quint32 value) {
    QByteArray bytes;
    for (const int shift : {24, 16, 8, 0})
        bytes.append(char(value >> shift));
    return bytes;
}

// A PNG signature and a well-formed header claiming width x height, nothing more.
QByteArray HeaderOnly(quint32 width, quint32 height) {
    const QByteArray chunk = QByteArray("IHDR") + BigEndian(width) + BigEndian(height) +
                             QByteArray::fromHex("0806000000");
    // The length 13 counts width and height of 4 bytes each and five single bytes; the checksum
    // covers type and data but not the length, so the header is well formed and only the absent
    // image data leaves the file unreadable.
    return QByteArray::fromHex("89504e470d0a1a0a") + BigEndian(13) + chunk + BigEndian(Crc32(chunk));
}

// Pictures of the kinds PNG files hold read back as they were written.
TEST(PngFile, PicturesOfEveryKindReadBackAsWritten) {
    const QTemporaryDir dir;
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_Indexed8,
                                      QImage::Format_Grayscale8};
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(int(format));
        const QImage written = TestPicture(format);
        const QString path = dir.filePath(QStringLiteral("picture-%1.png").arg(int(format)));
        ASSERT_TRUE(written.save(path, "PNG"));
        ExpectSamePixels(ReadPngFile(path), written);
    }
}

TEST(PngFile, AResourcePictureReads) {
    // A path starting with ':' names a Qt resource, not a file on disk.
    const QImage picture = ReadPngFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/up-16.png"));
    EXPECT_EQ(picture.size(), QSize(16, 16));
}

TEST(PngFile, AFileThatCannotBeReadIsRefusedWithItsName) {
    const QTemporaryDir dir;
    QByteArray whole;
    {
        // The buffer lives only in this scope; the PNG bytes stay in whole.
        QBuffer buffer(&whole);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(TestPicture(QImage::Format_ARGB32).save(&buffer, "PNG"));
    }
    const struct {
        const char* Name;
        QByteArray Bytes;
    } damaged[] = {
        {"empty.png", QByteArray()},
        {"text.png", QByteArray("This is no picture.\n")},
        {"truncated.png", whole.left(whole.size() / 2)},
        {"header-only.png", HeaderOnly(7, 5)},
        {"huge.png", HeaderOnly(100000, 100000)},
    };
    for (const auto& file : damaged) {
        SCOPED_TRACE(file.Name);
        const QString path = WriteFile(dir, QString::fromLatin1(file.Name), file.Bytes);
        try {
            // Each file must fail with its path in the message; the huge one claims 100000 x
            // 100000, ten billion pixels.
            ReadPngFile(path);
            ADD_FAILURE() << "read";
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        }
    }
    EXPECT_THROW(ReadPngFile(dir.filePath(QStringLiteral("missing.png"))), EFOpenError);
}

} // namespace
