/*
 * Bounds-checked little-endian reads over one record's bytes. Each accessor first calls Need,
 * which throws EInvalidGraphic through Damaged when the span leaves the record. Wider reads are
 * built from narrower ones.
 */
#include "platform/metafile/RecordBytes.h"

#include "platform/rtl/Exceptions.h"

#include <cstring>

void TRecordBytes::Damaged(const QString& what) {
    throw EInvalidGraphic(QStringLiteral("Metafile is damaged: %1").arg(what));
}

void TRecordBytes::Need(int64_t offset, int64_t length) const {
    // The test is length > FSize - offset rather than offset + length > FSize, so a huge length
    // cannot overflow the sum. By this point offset is known to lie within 0..FSize, so the
    // subtraction stays non-negative.
    if (offset < 0 || length < 0 || offset > FSize || length > FSize - offset)
        Damaged(QStringLiteral("a record is shorter than its contents"));
}

void TRecordBytes::NeedItems(int64_t offset, int64_t count, int64_t itemSize) const {
    // Dividing instead of multiplying keeps count * itemSize bounded before Need sees it. The +1
    // makes this check slightly loose, and Need tightens it: with FSize 7 and itemSize 4, count 2
    // passes here, then Need rejects the 8 bytes.
    if (count < 0 || (itemSize > 0 && count > (FSize + 1) / itemSize))
        Damaged(QStringLiteral("a count exceeds its record"));
    Need(offset, count * itemSize);
}

TRecordBytes TRecordBytes::Part(int64_t offset, int64_t length) const {
    Need(offset, length);
    return TRecordBytes(FData + offset, qsizetype(length));
}

uint8_t TRecordBytes::U8(int64_t offset) const {
    Need(offset, 1);
    return uint8_t(FData[offset]);
}

uint16_t TRecordBytes::U16(int64_t offset) const {
    Need(offset, 2);
    return uint16_t(uint8_t(FData[offset]) | (uint8_t(FData[offset + 1]) << 8));
}

uint32_t TRecordBytes::U32(int64_t offset) const {
    Need(offset, 4);
    // Built from two 16-bit reads with the low word first, so the byte order matches U16.
    return uint32_t(U16(offset)) | (uint32_t(U16(offset + 2)) << 16);
}

float TRecordBytes::F32(int64_t offset) const {
    const uint32_t bits = U32(offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
