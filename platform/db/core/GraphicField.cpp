/*
 * Wraps and unwraps BMP bytes in an 8-byte little-endian header holding a count, a type and the
 * length of the BMP bytes. LoadFromBmp adds the header before storing through the blob field.
 * SaveToBmp strips it, and a stored value whose header does not match exactly is given back whole.
 */
#include "platform/db/core/GraphicField.h"

#include <QtEndian>

namespace {

constexpr qsizetype GraphicHeaderSize = 8;
constexpr quint16 GraphicHeaderCount = 1;
constexpr quint16 GraphicHeaderType = 0x0100;

} // namespace

TGraphicField::TGraphicField() : TBlobField(TFieldType::ftGraphic) {}

void TGraphicField::LoadFromBmp(const QByteArray& bmpFile) {
    if (bmpFile.isEmpty()) {
        Clear();
    } else {
        SetAsBytes(AddGraphicHeader(bmpFile));
    }
}

QByteArray TGraphicField::SaveToBmp() const {
    return StripGraphicHeader(AsBytes());
}

QByteArray TGraphicField::AddGraphicHeader(const QByteArray& bmp) {
    QByteArray header(GraphicHeaderSize, '\0');
    qToLittleEndian<quint16>(GraphicHeaderCount, header.data());
    qToLittleEndian<quint16>(GraphicHeaderType, header.data() + 2);
    // The size counts only the bytes after the header: a 1000-byte BMP gives 1000, for 1008 bytes
    // stored.
    qToLittleEndian<quint32>(static_cast<quint32>(bmp.size()), header.data() + 4);
    return header + bmp;
}

QByteArray TGraphicField::StripGraphicHeader(const QByteArray& stored) {
    // Too short to hold a header, so there is nothing to strip.
    if (stored.size() < GraphicHeaderSize) {
        return stored;
    }
    const char* data = stored.constData();
    // All three fields must agree, the size with the bytes actually left, so a BMP that merely
    // begins with similar bytes is not cut.
    const bool hasHeader = qFromLittleEndian<quint16>(data) == GraphicHeaderCount &&
                           qFromLittleEndian<quint16>(data + 2) == GraphicHeaderType &&
                           qFromLittleEndian<quint32>(data + 4) == stored.size() - GraphicHeaderSize;
    return hasHeader ? stored.mid(GraphicHeaderSize) : stored;
}
