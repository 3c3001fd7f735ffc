/*
 * Builds little-endian metafile bytes for the tests. Words and Longs encode parameter lists, and
 * the Dib24 helpers produce a 24-bit device-independent bitmap. TWmfBuilder and TEmfBuilder append
 * records one at a time. Only Bytes adds the end record and a header whose sizes and counts come
 * from the records gathered.
 */
#include "tests/platform/metafile/MetafileBuilder.h"

#include <vector>

namespace {

void PutWord(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void PutLong(QByteArray& out, int64_t value) {
    // Only the low 32 bits are kept, so a negative value such as -30 is written as its two's
    // complement.
    PutWord(out, int(value & 0xFFFF));
    PutWord(out, int((value >> 16) & 0xFFFF));
}

} // namespace

QByteArray Words(std::initializer_list<int> words) {
    QByteArray out;
    for (int w : words)
        PutWord(out, w);
    return out;
}

QByteArray Longs(std::initializer_list<int64_t> longs) {
    QByteArray out;
    for (int64_t l : longs)
        PutLong(out, l);
    return out;
}

TWmfBuilder::TWmfBuilder(QRect box, uint16_t unitsPerInch, uint16_t objects)
    : FBox(box), FUnitsPerInch(unitsPerInch), FObjects(objects) {}

TWmfBuilder& TWmfBuilder::Record(uint16_t function, std::initializer_list<int> words) {
    return RawRecord(function, Words(words));
}

TWmfBuilder& TWmfBuilder::RawRecord(uint16_t function, const QByteArray& params) {
    QByteArray padded = params;
    if (padded.size() % 2 != 0)
        padded.append('\0');
    // The size counts 16-bit words, including the record's own 32-bit size and 16-bit function, so
    // four parameter words give 3 + 4 = 7.
    const uint32_t words = uint32_t(3 + padded.size() / 2);
    PutLong(FRecords, words);
    PutWord(FRecords, function);
    FRecords.append(padded);
    FMaxRecordWords = std::max(FMaxRecordWords, words);
    return *this;
}

QByteArray TWmfBuilder::Bytes() const {
    QByteArray records = FRecords;
    // The end record: three words long, with function 0.
    PutLong(records, 3);
    PutWord(records, 0);
    QByteArray placeable;
    PutLong(placeable, int64_t(0x9AC6CDD7));
    PutWord(placeable, 0);
    for (int v : {FBox.left(), FBox.top(), FBox.left() + FBox.width(), FBox.top() + FBox.height()})
        PutWord(placeable, v);
    PutWord(placeable, FUnitsPerInch);
    PutLong(placeable, 0);
    uint16_t checksum = 0;
    // XOR of the first ten words, the twenty bytes written before the checksum itself.
    for (int i = 0; i < 10; ++i)
        checksum ^= uint16_t(uint8_t(placeable[2 * i]) | (uint8_t(placeable[2 * i + 1]) << 8));
    PutWord(placeable, checksum);
    QByteArray header;
    PutWord(header, 1);
    PutWord(header, 9);
    PutWord(header, 0x0300);
    // The 18-byte header plus the records, in words; the 22-byte placeable part is not counted.
    PutLong(header, (18 + records.size()) / 2);
    PutWord(header, FObjects);
    PutLong(header, FMaxRecordWords);
    PutWord(header, 0);
    return placeable + header + records;
}

TEmfBuilder::TEmfBuilder(QRect frame, uint16_t handles) : FFrame(frame), FHandles(handles) {}

TEmfBuilder& TEmfBuilder::Record(uint32_t type, std::initializer_list<int64_t> dwords) {
    return RawRecord(type, Longs(dwords));
}

TEmfBuilder& TEmfBuilder::RawRecord(uint32_t type, const QByteArray& params) {
    QByteArray padded = params;
    while (padded.size() % 4 != 0)
        padded.append('\0');
    PutLong(FRecords, type);
    // The size counts the 8 bytes of type and size, so four parameter values give 8 + 16 = 24.
    PutLong(FRecords, 8 + padded.size());
    FRecords.append(padded);
    ++FCount;
    return *this;
}

QByteArray TEmfBuilder::Bytes() const {
    QByteArray records = FRecords;
    // A closing record of type 14, 20 bytes long, is appended before the header is built, so the
    // total size and count include it.
    PutLong(records, 14);
    PutLong(records, 20);
    PutLong(records, 0);
    PutLong(records, 16);
    PutLong(records, 20);
    const int right = FFrame.left() + FFrame.width(), bottom = FFrame.top() + FFrame.height();
    // Hundredths of a millimetre to 96-per-inch pixels: 2540 becomes 96.
    const auto px = [](int hundredthsMm) { return int64_t(hundredthsMm) * 96 / 2540; };
    QByteArray header;
    PutLong(header, 1);
    PutLong(header, 88);
    for (int64_t v : {px(FFrame.left()), px(FFrame.top()), px(right), px(bottom)})
        PutLong(header, v);
    for (int v : {FFrame.left(), FFrame.top(), right, bottom})
        PutLong(header, v);
    PutLong(header, 0x464D4520);
    PutLong(header, 0x10000);
    PutLong(header, 88 + records.size());
    // The header and the closing record count as records too.
    PutLong(header, FCount + 2);
    PutWord(header, FHandles);
    PutWord(header, 0);
    PutLong(header, 0); // description
    PutLong(header, 0);
    PutLong(header, 0); // palette entries
    // 960 pixels over 254 millimetres is 96 pixels per inch, matching px.
    PutLong(header, 960);
    PutLong(header, 960);
    PutLong(header, 254);
    PutLong(header, 254);
    return header + records;
}

QByteArray Dib24Header(int width, int height) {
    QByteArray out;
    PutLong(out, 40);
    PutLong(out, width);
    PutLong(out, height);
    PutWord(out, 1);
    PutWord(out, 24);
    // Six zero fields make the header 40 bytes: 4 + 4 + 4 + 2 + 2 + 24.
    for (int i = 0; i < 6; ++i)
        PutLong(out, 0);
    return out;
}

QByteArray Dib24Rows(int width, int height, std::initializer_list<uint32_t> topDownColors) {
    const std::vector<uint32_t> colors(topDownColors);
    QByteArray out;
    // Rows are written bottom row first, each pixel as blue, green, red bytes from its 0xRRGGBB
    // colour, and padded to four bytes, so a two-pixel row of 6 bytes becomes 8. The list must
    // hold width × height colours, since nothing checks its length.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colors[size_t(y * width + x)];
            row.append(char(c & 0xFF));
            row.append(char((c >> 8) & 0xFF));
            row.append(char((c >> 16) & 0xFF));
        }
        while (row.size() % 4 != 0)
            row.append('\0');
        out.append(row);
    }
    return out;
}

QByteArray Dib24(int width, int height, std::initializer_list<uint32_t> topDownColors, bool withHeader) {
    QByteArray rows = Dib24Rows(width, height, topDownColors);
    return withHeader ? Dib24Header(width, height) + rows : rows;
}
