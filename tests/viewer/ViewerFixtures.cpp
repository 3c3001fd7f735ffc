/*
 * Builds pictures and files for the viewer's tests: some helpers draw images in memory with
 * QPainter, and others write images, SVG text or raw bytes to disk. Helpers that write to disk
 * check each step with gtest ASSERT macros, which on failure return from the helper only, so the
 * calling test keeps running unless it checks for a fatal failure itself.
 */
#include "tests/viewer/ViewerFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QPainter>

namespace ombrix {

QImage TwoHalves(int width, int height, QColor left, QColor right) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(right);
    QPainter painter(&image);
    // Integer division decides the split: for width 5 the left colour covers columns 0 and 1 and
    // the right colour columns 2 to 4.
    painter.fillRect(0, 0, width / 2, height, left);
    return image;
}

QImage DiscOnNothing(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The disc is half the smaller side across and centred: for 100 x 60, across is 30 and the
    // circle's box starts at (35, 15).
    const int across = std::min(width, height) / 2;
    painter.drawEllipse(QRect((width - across) / 2, (height - across) / 2, across, across));
    return image;
}

void WritePicture(const QString& fileName, const QImage& image, const char* format) {
    ASSERT_TRUE(image.save(fileName, format)) << fileName.toStdString();
}

namespace {

void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

void WriteTwoHalvesSvg(const QString& fileName, int width, int height, const char* left, const char* right) {
    // %2 fills both the outer and the rect heights; the two-argument arg call fills %4 and %5 with
    // the colour names.
    const QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                       "<rect x=\"0\" y=\"0\" width=\"%3\" height=\"%2\" fill=\"%4\"/>"
                       "<rect x=\"%3\" y=\"0\" width=\"%3\" height=\"%2\" fill=\"%5\"/></svg>\n")
            .arg(width)
            .arg(height)
            .arg(width / 2)
            .arg(QString::fromLatin1(left), QString::fromLatin1(right));
    WriteBytes(fileName, svg.toUtf8());
}

void WriteZeroWidthBmp(const QString& fileName) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // File header: "BM", file size, reserved, offset of the pixels.
    out.writeRawData("BM", 2);
    // 54 is the 14-byte file header plus the 40-byte info header, so the pixel offset points at
    // the end of the file and no pixel data follows.
    out << quint32(54) << quint32(0) << quint32(54);
    // Info header: size, width 0, height 4, 1 plane, 24 bits, no compression.
    out << quint32(40) << qint32(0) << qint32(4) << quint16(1) << quint16(24) << quint32(0);
    // Remaining info-header fields: image size 0, horizontal and vertical resolution, and two
    // colour counts of 0.
    out << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    WriteBytes(fileName, bytes);
}

void WriteDamagedPng(const QString& fileName) {
    // The 8-byte PNG signature is followed by 64 filler bytes, so a reader accepts the signature
    // and then fails on the chunks.
    WriteBytes(fileName, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\x5a'));
}

void WriteSparseFile(const QString& fileName, int64_t size) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // resize lengthens the new, empty file to size bytes without writing any data.
    ASSERT_TRUE(file.resize(size));
}

void WriteTextFile(const QString& fileName) {
    WriteBytes(fileName, "Some notes.\n");
}

} // namespace ombrix
