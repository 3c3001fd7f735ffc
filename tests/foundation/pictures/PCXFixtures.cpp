/*
 * Builds the PCX test files byte by byte with TBytes. PCXHeader writes the fixed 128-byte header,
 * PCXFile adds a body that is already encoded, PCXTrailingPalette writes the 256-colour palette
 * block, and PCXRuns run-encodes one line. The named fixtures combine these into the monochrome,
 * 16-colour, 256-colour and true-colour pictures the tests decode.
 */
#include "tests/foundation/pictures/PCXFixtures.h"

#include "tests/support/FileBytes.h"

// Writes manufacturer, version 5, encoding, bits per pixel, the window, a 96 by 96 resolution, and
// the 48-byte colour map with zeros past ColourMap's size. A zero byte, the plane count (at offset
// 65) and bytes per line follow, then zeros up to 128 bytes.
QByteArray PCXHeader(const TPCXHeaderFields& fields) {
    TBytes bytes;
    bytes.Byte(fields.Manufacturer).Byte(5).Byte(fields.Encoding).Byte(fields.BitsPerPixel);
    bytes.Word(fields.XMin).Word(fields.YMin).Word(fields.XMax).Word(fields.YMax);
    bytes.Word(96).Word(96);
    for (int i = 0; i < 16; ++i) {
        const QRgb colour = i < fields.ColourMap.size() ? fields.ColourMap[i] : 0;
        bytes.Byte(uint8_t(qRed(colour))).Byte(uint8_t(qGreen(colour))).Byte(uint8_t(qBlue(colour)));
    }
    bytes.Byte(0).Byte(fields.Planes).Word(fields.BytesPerLine);
    bytes.Raw(QByteArray(128 - bytes.Size(), '\0'));
    return bytes.Bytes();
}

QByteArray PCXFile(uint8_t bits, uint8_t planes, int width, int height, uint16_t bytesPerLine,
                   std::initializer_list<uint8_t> body, const QList<QRgb>& colourMap) {
    TPCXHeaderFields fields;
    fields.BitsPerPixel = bits;
    fields.Planes = planes;
    // XMax and YMax are inclusive, hence width - 1 and height - 1.
    fields.XMax = uint16_t(width - 1);
    fields.YMax = uint16_t(height - 1);
    fields.BytesPerLine = bytesPerLine;
    fields.ColourMap = colourMap;
    QByteArray file = PCXHeader(fields);
    // The body is appended as given, not run-encoded.
    for (uint8_t byte : body)
        file.append(char(byte));
    return file;
}

// A marker byte 12, then 256 RGB triples, 769 bytes in all; colours past the list are zero.
QByteArray PCXTrailingPalette(const QList<QRgb>& colours) {
    TBytes bytes;
    bytes.Byte(12);
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < colours.size() ? colours[i] : 0;
        bytes.Byte(uint8_t(qRed(colour))).Byte(uint8_t(qGreen(colour))).Byte(uint8_t(qBlue(colour)));
    }
    return bytes.Bytes();
}

// Runs are at most 63 long because the count sits in the low six bits of 0xC0 | count. A single
// byte of 0xC0 or more gets a count of one so it is not read as a count: 5 5 5 200 becomes C3 05
// C1 C8.
QByteArray PCXRuns(const QByteArray& line) {
    QByteArray runs;
    for (qsizetype i = 0; i < line.size();) {
        qsizetype count = 1;
        while (i + count < line.size() && count < 63 && line[i + count] == line[i])
            ++count;
        if (count > 1 || uint8_t(line[i]) >= 0xC0)
            runs.append(char(0xC0 | count));
        runs.append(line[i]);
        i += count;
    }
    return runs;
}

QByteArray MonoPCX() {
    // Top: 1010101010 then padding; bottom: a run of two white bytes.
    return PCXFile(1, 1, 10, 2, 2, {0xAA, 0x80, 0xC2, 0xFF});
}

QList<QRgb> SixteenColourMap() {
    QList<QRgb> colours;
    for (int i = 0; i < 16; ++i)
        colours.append(qRgb(i * 16, i * 8, 255 - i * 16));
    return colours;
}

QByteArray SixteenColourPCX() {
    // Pixels 5 (0101), 10 (1010), 15 (1111): plane p holds bit p of each pixel.
    return PCXFile(1, 4, 3, 1, 2, {0xA0, 0x00, 0x60, 0x00, 0xA0, 0x00, 0x60, 0x00}, SixteenColourMap());
}

QList<QRgb> TrailingColours() {
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb(i, 255 - i, i / 2));
    return colours;
}

QByteArray TwoFiftySixColourPCX() {
    // Colour 200 is above 191, so it can only be written as a run.
    return PCXFile(8, 1, 3, 2, 4, {0x01, 0x02, 0x03, 0x00, 0xC3, 0xC8, 0x00}) +
           PCXTrailingPalette(TrailingColours());
}

QByteArray TrueColourPCX() {
    return PCXFile(8, 3, 2, 1, 2, {10, 20, 30, 40, 50, 60});
}
