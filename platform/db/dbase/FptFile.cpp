/*
 * Implements the FoxPro memo layout that TMemoFile drives: the base class asks for the header's
 * block size, the bytes of a value at a block offset, the framed bytes of a new value and, after
 * each append, the new next free block. Every number in the file is big-endian.
 */
#include "platform/db/dbase/FptFile.h"

#include <QtEndian>

namespace {

constexpr uint32_t FptBlockSize = 64;
constexpr int FptValueHeader = 8;

// The block types FoxPro gives a value by its field.
constexpr uint32_t PictureValue = 0;
constexpr uint32_t TextValue = 1;
constexpr uint32_t ObjectValue = 2;

} // namespace

TFptFile::TFptFile(std::unique_ptr<TBinaryFile> file) : TMemoFile(std::move(file)) {
    Reload();
}

// The header fills the 512 bytes the base class reserves, and its next free block is 512 / 64 = 8,
// so the first value goes at block 8, right after the header.
QByteArray TFptFile::EmptyFile() {
    QByteArray bytes(HeaderSize, '\0');
    qToBigEndian<quint32>(HeaderSize / FptBlockSize, bytes.data());
    qToBigEndian<quint16>(FptBlockSize, bytes.data() + 6);
    return bytes;
}

uint32_t TFptFile::ReadBlockSize() {
    const QByteArray header = File().ReadAt(0, 8);
    return qFromBigEndian<quint16>(header.constData() + 6);
}

void TFptFile::WriteNextFree(uint64_t nextFree) {
    char bytes[4];
    qToBigEndian<quint32>(static_cast<quint32>(nextFree), bytes);
    File().WriteAt(0, bytes, 4);
}

QByteArray TFptFile::ReadValue(int64_t offset, int64_t available) {
    if (available < FptValueHeader)
        Corrupt();
    char head[FptValueHeader];
    File().ReadAt(offset, head, FptValueHeader);
    // The type is not checked: the field's letter says what the value is.
    const int64_t length = qFromBigEndian<quint32>(head + 4);
    // The length is checked against what is left after the 8-byte head: with 100 bytes available,
    // a length of 93 is over 92 and raises Corrupt.
    if (length > available - FptValueHeader)
        Corrupt();
    return File().ReadAt(offset + FptValueHeader, length);
}

// A memo field is stored as text and a graphic field as a picture; any other type, such as a blob,
// is stored as an object. Unlike .DBT, the stored length leaves out the 8 head bytes.
QByteArray TFptFile::Framed(const QByteArray& data, TFieldType type) const {
    uint32_t kind = ObjectValue;
    if (type == TFieldType::ftMemo)
        kind = TextValue;
    else if (type == TFieldType::ftGraphic)
        kind = PictureValue;
    QByteArray framed(FptValueHeader, '\0');
    qToBigEndian<quint32>(kind, framed.data());
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), framed.data() + 4);
    return framed + data;
}
