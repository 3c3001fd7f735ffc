#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// The memory image of a text control's content (the control's data format 3):
//   4 bytes  magic "BRTX"
//   2 bytes  version, little-endian (1)
//   2 bytes  flags, little-endian: bit 0 = the last paragraph goes on in the
//            next frame of the chain
//   4 bytes  length of the text in bytes, little-endian
//   n bytes  the formatted text as HTML, UTF-8
// Nothing follows. Reading checks every part against the bytes there are and
// fails with ETextControlError on a damaged or incomplete image.
class TContentImage {
public:
    static constexpr uint16_t Version = 1;
    // The longest formatted text an image holds.
    static constexpr uint32_t MaxTextBytes = 256u * 1024 * 1024;

    QString Html;
    bool ContinuesInNext = false;

    QByteArray Encode() const;
    static TContentImage Decode(const QByteArray& image);
    // The bytes begin as a content image does (whether or not the rest is whole).
    static bool IsContentImage(const QByteArray& bytes);
};
