#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A bounded view of a metafile record's bytes (little-endian). Every read is
// checked against the record's end; reading outside it raises EInvalidGraphic,
// so that a damaged record ends the picture instead of reading beyond it.
class TRecordBytes {
public:
    TRecordBytes(const char* data, qsizetype size) : FData(data), FSize(size) {}

    qsizetype Size() const { return FSize; }
    const char* Data() const { return FData; }

    // Raises EInvalidGraphic unless length bytes from offset lie inside the record.
    void Need(int64_t offset, int64_t length) const;
    // Raises EInvalidGraphic unless count items of itemSize bytes from offset lie
    // inside the record (the check comes before anything is allocated for them).
    void NeedItems(int64_t offset, int64_t count, int64_t itemSize) const;
    TRecordBytes Part(int64_t offset, int64_t length) const;

    uint8_t U8(int64_t offset) const;
    uint16_t U16(int64_t offset) const;
    int16_t I16(int64_t offset) const { return int16_t(U16(offset)); }
    uint32_t U32(int64_t offset) const;
    int32_t I32(int64_t offset) const { return int32_t(U32(offset)); }
    float F32(int64_t offset) const;

    [[noreturn]] static void Damaged(const QString& what);

private:
    const char* FData;
    qsizetype FSize;
};
