/*
 * Decodes device-independent bitmaps into RGB32 QImages. ReadDibHeader parses and checks the
 * header and palette layout into a TDibHeader. RowBytes, ReadPalette and PixelAt then share that
 * TDibHeader to walk the pixel rows, while JPEG and PNG payloads go to QImage's own decoders.
 * PackedDibImage splits a single buffer at the header's InfoSize, and DibBottomUp rereads the
 * header only for its row order.
 */
#include "platform/metafile/DibImage.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiBitFields = 3;
constexpr uint32_t BiJpeg = 4;
constexpr uint32_t BiPng = 5;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
// Rows and widths beyond this are not pictures a metafile holds.
constexpr int64_t MaxDibSide = 1 << 16;

// Fields are made uniform across core and info headers. A core header leaves Compression at BiRgb
// and uses 3-byte palette entries.
struct TDibHeader {
    uint32_t HeaderSize = 0;
    int64_t Width = 0;
    int64_t Height = 0; // negative: top-down
    uint32_t BitCount = 0;
    uint32_t Compression = BiRgb;
    uint32_t ColorsUsed = 0;
    std::array<uint32_t, 3> Masks{0, 0, 0};
    // Bytes of the header, masks and palette together.
    int64_t InfoSize = 0;
    int64_t PaletteOffset = 0;
    int64_t PaletteEntries = 0;
    int64_t PaletteEntrySize = 4;
};

// Core headers hold 16-bit unsigned sizes, so they are always bottom-up. Info-family headers of 40
// to 124 bytes hold signed 32-bit sizes. Every offset it returns has been checked against info, so
// the palette reads after it need no further bounds checks.
TDibHeader ReadDibHeader(const TRecordBytes& info) {
    TDibHeader h;
    h.HeaderSize = info.U32(0);
    if (h.HeaderSize == CoreHeaderSize) {
        h.Width = info.U16(4);
        h.Height = info.U16(6);
        h.BitCount = info.U16(10);
        h.PaletteEntrySize = 3;
    } else if (h.HeaderSize >= InfoHeaderSize && h.HeaderSize <= 124) {
        info.Need(0, h.HeaderSize);
        h.Width = info.I32(4);
        h.Height = info.I32(8);
        h.BitCount = info.U16(14);
        h.Compression = info.U32(16);
        h.ColorsUsed = info.U32(32);
        // From 52 bytes on, the masks sit inside the header at offset 40. Shorter headers have
        // them right after the header, which for 40 bytes is also offset 40.
        const bool masksInHeader = h.HeaderSize >= 52;
        if (h.Compression == BiBitFields) {
            const int64_t at = masksInHeader ? 40 : h.HeaderSize;
            h.Masks = {info.U32(at), info.U32(at + 4), info.U32(at + 8)};
        }
    } else {
        TRecordBytes::Damaged(QStringLiteral("a bitmap header has an unknown size"));
    }
    // Width must be positive. Height may be negative for top-down rows, but never zero.
    if (h.Width <= 0 || h.Width > MaxDibSide || h.Height == 0 || std::abs(h.Height) > MaxDibSide)
        TRecordBytes::Damaged(QStringLiteral("a bitmap's size is impossible"));
    if (h.BitCount != 1 && h.BitCount != 4 && h.BitCount != 8 && h.BitCount != 16 && h.BitCount != 24 &&
        h.BitCount != 32 && !(h.BitCount == 0 && (h.Compression == BiJpeg || h.Compression == BiPng)))
        TRecordBytes::Damaged(QStringLiteral("a bitmap's depth is impossible"));
    h.PaletteOffset = h.HeaderSize;
    // Only the plain 40-byte header keeps its three masks outside itself, so its palette starts 12
    // bytes later.
    if (h.Compression == BiBitFields && h.HeaderSize == InfoHeaderSize)
        h.PaletteOffset += 12;
    // Indexed depths default to a full table: 8 bits with ColorsUsed 0 gives 256 entries, and
    // ColorsUsed 16 gives 16. Deeper pixels have only the optional ColorsUsed-long table, which is
    // measured but never read.
    if (h.BitCount >= 1 && h.BitCount <= 8)
        h.PaletteEntries = h.ColorsUsed != 0 ? int64_t(h.ColorsUsed) : (int64_t(1) << h.BitCount);
    else
        h.PaletteEntries = h.ColorsUsed;
    if (h.PaletteEntries > 256 && h.BitCount <= 8)
        TRecordBytes::Damaged(QStringLiteral("a bitmap's palette is too long"));
    info.NeedItems(h.PaletteOffset, h.PaletteEntries, h.PaletteEntrySize);
    // Example: a 40-byte header at 8 bits with ColorsUsed 0 gives 40 + 256 * 4 = 1064 bytes before
    // the rows.
    h.InfoSize = h.PaletteOffset + h.PaletteEntries * h.PaletteEntrySize;
    return h;
}

// Rows are padded to whole 32-bit words: 10 pixels at 24 bits is 240 bits, (240 + 31) / 32 = 8
// words, so 32 bytes.
int64_t RowBytes(const TDibHeader& h) {
    return ((h.Width * h.BitCount + 31) / 32) * 4;
}

// Short palettes are padded with black to 2^BitCount entries, so any index PixelAt reads stays in
// range. For example, 4 bits with 3 colours gives 16 entries, 13 of them black.
std::vector<QRgb> ReadPalette(const TRecordBytes& info, const TDibHeader& h) {
    std::vector<QRgb> palette;
    if (h.BitCount > 8)
        return palette;
    for (int64_t i = 0; i < h.PaletteEntries; ++i) {
        const int64_t at = h.PaletteOffset + i * h.PaletteEntrySize;
        // Entries are stored blue, green, red.
        palette.push_back(qRgb(info.U8(at + 2), info.U8(at + 1), info.U8(at)));
    }
    palette.resize(size_t(1) << h.BitCount, qRgb(0, 0, 0));
    return palette;
}

// A channel of a bit-fields pixel scaled to 0..255.
int Channel(uint32_t pixel, uint32_t mask) {
    // Scales by the mask's full value: mask 0x7C00 shifts by 10 to a maximum of 31, so field 31
    // gives 255 and field 16 gives 131.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    return int(uint64_t((pixel & mask) >> shift) * 255 / max);
}

QRgb PixelAt(const uint8_t* row, int64_t x, const TDibHeader& h, const std::vector<QRgb>& palette) {
    switch (h.BitCount) {
    case 1:
        // Bits are read most significant first: at x = 10, byte 1 is read and shifted right by 5.
        return palette[(row[x / 8] >> (7 - x % 8)) & 1];
    case 4:
        // Even x takes the high nibble.
        return palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
    case 8:
        return palette[row[x]];
    case 16: {
        const uint32_t p = row[2 * x] | (uint32_t(row[2 * x + 1]) << 8);
        if (h.Compression == BiBitFields)
            return qRgb(Channel(p, h.Masks[0]), Channel(p, h.Masks[1]), Channel(p, h.Masks[2]));
        // Without masks, 16-bit pixels are 5-5-5 with the top bit unused.
        return qRgb(Channel(p, 0x7C00), Channel(p, 0x03E0), Channel(p, 0x001F));
    }
    case 24:
        return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    // Only 32 bits reaches here, because other depths are rejected or returned earlier. The top
    // byte is ignored.
    default: {
        const uint32_t p = row[4 * x] | (uint32_t(row[4 * x + 1]) << 8) | (uint32_t(row[4 * x + 2]) << 16) |
                           (uint32_t(row[4 * x + 3]) << 24);
        if (h.Compression == BiBitFields)
            return qRgb(Channel(p, h.Masks[0]), Channel(p, h.Masks[1]), Channel(p, h.Masks[2]));
        return qRgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    }
}

QImage EmbeddedImage(const TRecordBytes& bits, const char* format) {
    // The array wraps bits without copying, and QImage decodes into memory of its own.
    QImage image = QImage::fromData(QByteArray::fromRawData(bits.Data(), bits.Size()), format);
    if (image.isNull())
        TRecordBytes::Damaged(QStringLiteral("an embedded picture cannot be read"));
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage DibImage(const TRecordBytes& info, const TRecordBytes& bits) {
    const TDibHeader h = ReadDibHeader(info);
    if (h.Compression == BiJpeg)
        return EmbeddedImage(bits, "JPEG");
    if (h.Compression == BiPng)
        return EmbeddedImage(bits, "PNG");
    // Run-length and other encodings give a null image rather than raising.
    if (h.Compression != BiRgb && !(h.Compression == BiBitFields && (h.BitCount == 16 || h.BitCount == 32)))
        return {};
    const int64_t rowBytes = RowBytes(h);
    const int64_t rows = std::abs(h.Height);
    // All rows * rowBytes bytes must be present before anything is allocated.
    bits.NeedItems(0, rows, rowBytes);
    const std::vector<QRgb> palette = ReadPalette(info, h);
    QImage image(int(h.Width), int(rows), QImage::Format_RGB32);
    // A null image here means Qt could not allocate it.
    if (image.isNull())
        TRecordBytes::Damaged(QStringLiteral("a bitmap is too large"));
    for (int64_t y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(bits.Data() + y * rowBytes);
        // Positive heights store the bottom row first, so source row 0 lands at image row rows -
        // 1.
        const int64_t imageRow = h.Height > 0 ? rows - 1 - y : y;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(imageRow)));
        for (int64_t x = 0; x < h.Width; ++x)
            out[x] = PixelAt(row, x, h, palette);
    }
    return image;
}

// Splits at InfoSize: a 40-byte header at 1 bit with ColorsUsed 2 puts the rows at byte 48.
QImage PackedDibImage(const TRecordBytes& packed) {
    const TDibHeader h = ReadDibHeader(packed);
    return DibImage(packed.Part(0, h.InfoSize), packed.Part(h.InfoSize, packed.Size() - h.InfoSize));
}

bool DibBottomUp(const TRecordBytes& info) {
    return ReadDibHeader(info).Height > 0;
}
