#pragma once

#include <cstdint>
#include <initializer_list>

#include <QByteArray>
#include <QRect>

// Builds small metafiles for the tests, record by record.

// A placeable Windows metafile; parameters are 16-bit words in the order the
// records keep them.
class TWmfBuilder {
public:
    TWmfBuilder(QRect box, uint16_t unitsPerInch, uint16_t objects);
    TWmfBuilder& Record(uint16_t function, std::initializer_list<int> words);
    // A record with the parameter bytes given (padded to whole words).
    TWmfBuilder& RawRecord(uint16_t function, const QByteArray& params);
    // The metafile, ended by an end record.
    QByteArray Bytes() const;

private:
    QRect FBox;
    uint16_t FUnitsPerInch;
    uint16_t FObjects;
    QByteArray FRecords;
    uint32_t FMaxRecordWords = 0;
};

// An enhanced metafile whose reference device has 96 pixels per inch; frame is
// in hundredths of a millimetre (2540 to the inch), so a frame of 2540 is 96
// device units. Parameters are 32-bit values after the record's type and size.
class TEmfBuilder {
public:
    TEmfBuilder(QRect frame, uint16_t handles);
    TEmfBuilder& Record(uint32_t type, std::initializer_list<int64_t> dwords);
    TEmfBuilder& RawRecord(uint32_t type, const QByteArray& params);
    QByteArray Bytes() const;

private:
    QRect FFrame;
    uint16_t FHandles;
    QByteArray FRecords;
    uint32_t FCount = 0;
};

// Little-endian pieces for raw records.
QByteArray Words(std::initializer_list<int> words);
QByteArray Longs(std::initializer_list<int64_t> longs);
// A bottom-up 24-bit BITMAPINFOHEADER and rows for a picture given top row
// first as 0xRRGGBB colours.
QByteArray Dib24(int width, int height, std::initializer_list<uint32_t> topDownColors,
                 bool withHeader = true);
// The info header of Dib24 alone, and its rows alone.
QByteArray Dib24Header(int width, int height);
QByteArray Dib24Rows(int width, int height, std::initializer_list<uint32_t> topDownColors);
