#pragma once

#include <cstdint>
#include <initializer_list>

#include <QByteArray>
#include <QList>
#include <QRgb>

// Small PCX files written byte by byte.

struct TPCXHeaderFields {
    uint8_t Manufacturer = 10;
    uint8_t Encoding = 1;
    uint8_t BitsPerPixel = 1;
    uint16_t XMin = 0;
    uint16_t YMin = 0;
    uint16_t XMax = 0;
    uint16_t YMax = 0;
    QList<QRgb> ColourMap; // up to 16 entries
    uint8_t Planes = 1;
    uint16_t BytesPerLine = 0;
};

// The 128-byte header.
QByteArray PCXHeader(const TPCXHeaderFields& fields);
// A header of a picture width x height pixels at the origin, then body.
QByteArray PCXFile(uint8_t bits, uint8_t planes, int width, int height, uint16_t bytesPerLine,
                   std::initializer_list<uint8_t> body, const QList<QRgb>& colourMap = {});
// The 256-colour palette as it ends a file: the marker 12 and the triples.
QByteArray PCXTrailingPalette(const QList<QRgb>& colours);
// Run-length encodes one plane line.
QByteArray PCXRuns(const QByteArray& line);

// The fixtures.
// 1 bit, 10 x 2 (2 bytes per line): top row alternating white and black from
// white, bottom row white.
QByteArray MonoPCX();
// 1 bit in 4 planes, 3 x 1: colours 5, 10 and 15 of MonoColourMap's 16 colours.
QByteArray SixteenColourPCX();
QList<QRgb> SixteenColourMap();
// 8 bits, 3 x 2 (4 bytes per line): top row colours 1, 2, 3; bottom row colour
// 200 three times; palette of TrailingColours.
QByteArray TwoFiftySixColourPCX();
QList<QRgb> TrailingColours();
// 8 bits in 3 planes, 2 x 1: (10, 30, 50) and (20, 40, 60).
QByteArray TrueColourPCX();
