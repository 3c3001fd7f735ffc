#pragma once

#include <cstdint>

#include <QByteArray>

// Builds the bytes of a file by hand, little-endian.
class TBytes {
public:
    TBytes& Byte(uint8_t v);
    TBytes& Word(uint16_t v);
    TBytes& Long(int32_t v);
    TBytes& Short(const QByteArray& s); // short string
    TBytes& Raw(const QByteArray& bytes);
    qsizetype Size() const { return FBytes.size(); }
    // Overwrites four bytes at offset.
    TBytes& PatchLong(qsizetype offset, int32_t v);
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};
