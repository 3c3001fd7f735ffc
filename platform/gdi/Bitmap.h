#pragma once

#include <QByteArray>

// A bitmap picture kept as the bytes of its Windows BMP file, exactly as read, so
// that writing it back gives the same bytes.
class TBitmap {
public:
    TBitmap() = default;
    // Raises EInvalidGraphic when the bytes do not start a BMP file.
    explicit TBitmap(QByteArray bmpFile);

    bool Empty() const { return FBytes.isEmpty(); }
    const QByteArray& Bytes() const { return FBytes; }

    static bool IsBmpFile(const QByteArray& bytes);

private:
    QByteArray FBytes;
};
