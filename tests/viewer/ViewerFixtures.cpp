#include "tests/viewer/ViewerFixtures.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QPainter>

namespace ombrix {

QImage TwoHalves(int width, int height, QColor left, QColor right) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(right);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, left);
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

void WriteZeroWidthBmp(const QString& fileName) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // File header: "BM", file size, reserved, offset of the pixels.
    out.writeRawData("BM", 2);
    out << quint32(54) << quint32(0) << quint32(54);
    // Info header: size, width 0, height 4, 1 plane, 24 bits, no compression.
    out << quint32(40) << qint32(0) << qint32(4) << quint16(1) << quint16(24) << quint32(0);
    out << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    WriteBytes(fileName, bytes);
}

void WriteDamagedPng(const QString& fileName) {
    WriteBytes(fileName, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\x5a'));
}

void WriteSparseFile(const QString& fileName, int64_t size) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

void WriteTextFile(const QString& fileName) {
    WriteBytes(fileName, "Some notes.\n");
}

} // namespace ombrix
