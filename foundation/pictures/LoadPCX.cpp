#include "foundation/pictures/LoadPCX.h"

#include "foundation/storage/BufferedStream.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

constexpr int32_t PCXBufferSize = 4096;
constexpr int PCXHeaderSize = 128;
constexpr uint8_t PCXManufacturer = 10;
constexpr uint8_t PCXRunLengthEncoding = 1;
// The 256-colour palette: a marker byte and 256 RGB triples at the file's end.
constexpr int64_t PCXPaletteSize = 769;
constexpr uint8_t PCXPaletteMarker = 12;
// A true-colour picture on a display with a palette collects up to this many of
// its colours for the palette.
constexpr int PCXCollectedColours = 255;
constexpr int PCXDisplayPaletteWithCollecting = 256;
// A run byte is one of 192 and above; its low 6 bits count the repeats.
constexpr uint8_t PCXRunFlag = 0xC0;
constexpr uint8_t PCXRunCount = 0x3F;

constexpr int32_t BmpFileHeaderBytes = 14;
constexpr int32_t BmpInfoHeaderBytes = 40;
// The bitmap's sizes are 32-bit; nothing bigger is made.
constexpr int64_t MaxBmpFileBytes = INT32_MAX;

struct TPCXHeader {
    uint8_t Manufacturer = 0;
    uint8_t Encoding = 0;
    uint8_t BitsPerPixel = 0;
    uint16_t XMin = 0;
    uint16_t YMin = 0;
    uint16_t XMax = 0;
    uint16_t YMax = 0;
    std::array<uint8_t, 48> ColourMap{};
    uint8_t Planes = 0;
    uint16_t BytesPerLine = 0;
};

[[noreturn]] void RaiseBadPCXFile() {
    throw EBadPCXFile(QString::fromUtf8(SBadPCXFile));
}

uint16_t WordAt(const uint8_t* bytes, int offset) {
    return uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
}

TPCXHeader ReadPCXHeader(TBufferedStream& stream) {
    std::array<uint8_t, PCXHeaderSize> bytes{};
    stream.Read(bytes.data(), PCXHeaderSize);
    TPCXHeader header;
    header.Manufacturer = bytes[0];
    header.Encoding = bytes[2];
    header.BitsPerPixel = bytes[3];
    header.XMin = WordAt(bytes.data(), 4);
    header.YMin = WordAt(bytes.data(), 6);
    header.XMax = WordAt(bytes.data(), 8);
    header.YMax = WordAt(bytes.data(), 10);
    std::memcpy(header.ColourMap.data(), bytes.data() + 16, header.ColourMap.size());
    header.Planes = bytes[65];
    header.BytesPerLine = WordAt(bytes.data(), 66);
    return header;
}

// The bits per pixel of the bitmap a header makes: 1, 4, 8 or 24.
int PictureBits(const TPCXHeader& header) {
    if (header.BitsPerPixel == 1)
        return header.Planes == 4 ? 4 : 1;
    if (header.BitsPerPixel == 8)
        return header.Planes == 3 ? 24 : 8;
    RaiseBadPCXFile();
}

int ColourTableSize(int bits) {
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Bytes one plane line needs to hold a row of width pixels.
int64_t NeededBytesPerLine(int bits, int32_t width) {
    return bits == 1 || bits == 4 ? (int64_t(width) + 7) / 8 : width;
}

QRgb RgbAt(const uint8_t* triple) {
    return qRgb(triple[0], triple[1], triple[2]);
}

// One PCX picture being read into the bytes of a BMP file.
class TPCXDecoder {
public:
    TPCXDecoder(TBufferedStream& stream, const TPCXHeader& header, bool collectPalette)
        : FStream(stream), FHeader(header), FBits(PictureBits(header)),
          FCollecting(collectPalette && FBits == 24) {
        FWidth = int32_t(header.XMax) - int32_t(header.XMin) + 1;
        FHeight = int32_t(header.YMax) - int32_t(header.YMin) + 1;
        FStride = ((int64_t(FWidth) * FBits + 31) / 32) * 4;
    }

    std::unique_ptr<TBitmap> Decode() {
        CheckSizes();
        ReadColourTable();
        FBmp = QByteArray(BmpFileSize(), '\0');
        WriteBmpHeaders();
        DecodeRows();
        auto bitmap = std::make_unique<TBitmap>(FBmp);
        bitmap->SetPalette(Palette());
        return bitmap;
    }

private:
    void CheckSizes() const {
        const int64_t fileSize = FStream.LogicalPosition() + FStream.Remaining();
        int64_t pixelBytes = FStream.Remaining() - (FBits == 8 ? PCXPaletteSize : 0);
        if (FWidth < 1 || FHeight < 1 || FHeader.Planes == 0 || FHeader.Encoding != PCXRunLengthEncoding ||
            FHeader.Manufacturer != PCXManufacturer || fileSize < PCXHeaderSize)
            RaiseBadPCXFile();
        // Every plane line must hold its row; shorter ones would leave pixels the
        // file never gives.
        if (FHeader.BytesPerLine < NeededBytesPerLine(FBits, FWidth))
            RaiseBadPCXFile();
        // A run gives at most 63 bytes, so the file must hold this much at least:
        // sizes no file could fill are refused before anything is allocated.
        const int64_t lineRuns = (int64_t(FHeader.BytesPerLine) + PCXRunCount - 1) / PCXRunCount;
        if (int64_t(FHeight) * FHeader.Planes * lineRuns > pixelBytes)
            RaiseBadPCXFile();
        if (BmpFileSize64() > MaxBmpFileBytes)
            RaiseBadPCXFile();
    }

    int64_t BmpFileSize64() const { return PixelOffset() + FStride * FHeight; }
    qsizetype BmpFileSize() const { return qsizetype(BmpFileSize64()); }
    int32_t PixelOffset() const {
        return BmpFileHeaderBytes + BmpInfoHeaderBytes + 4 * ColourTableSize(FBits);
    }

    void ReadColourTable() {
        switch (FBits) {
        case 1:
            FTable = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
            break;
        case 4:
            for (int i = 0; i < 16; ++i)
                FTable.append(RgbAt(FHeader.ColourMap.data() + 3 * i));
            break;
        case 8:
            ReadTrailingPalette();
            break;
        default:
            break;
        }
    }

    void ReadTrailingPalette() {
        const int64_t returnTo = FStream.LogicalPosition();
        const int64_t fileSize = returnTo + FStream.Remaining();
        if (fileSize - PCXPaletteSize < PCXHeaderSize)
            RaiseBadPCXFile();
        FStream.Seek(fileSize - PCXPaletteSize, TSeekOrigin::soBeginning);
        if (FStream.ReadByte() != PCXPaletteMarker)
            RaiseBadPCXFile();
        std::array<uint8_t, 3 * 256> triples{};
        FStream.Read(triples.data(), triples.size());
        for (int i = 0; i < 256; ++i)
            FTable.append(RgbAt(triples.data() + 3 * i));
        FStream.Seek(returnTo, TSeekOrigin::soBeginning);
    }

    void PutWord(qsizetype offset, uint16_t value) {
        FBmp[offset] = char(value & 0xFF);
        FBmp[offset + 1] = char(value >> 8);
    }
    void PutLong(qsizetype offset, uint32_t value) {
        PutWord(offset, uint16_t(value & 0xFFFF));
        PutWord(offset + 2, uint16_t(value >> 16));
    }

    void WriteBmpHeaders() {
        FBmp[0] = 'B';
        FBmp[1] = 'M';
        PutLong(2, uint32_t(FBmp.size()));
        PutLong(10, uint32_t(PixelOffset()));
        const qsizetype info = BmpFileHeaderBytes;
        PutLong(info, BmpInfoHeaderBytes);
        PutLong(info + 4, uint32_t(FWidth));
        PutLong(info + 8, uint32_t(FHeight));
        PutWord(info + 12, 1);
        PutWord(info + 14, uint16_t(FBits));
        PutLong(info + 20, uint32_t(FStride * FHeight));
        PutLong(info + 32, uint32_t(FTable.size()));
        qsizetype entry = info + BmpInfoHeaderBytes;
        for (QRgb colour : FTable) {
            FBmp[entry] = char(qBlue(colour));
            FBmp[entry + 1] = char(qGreen(colour));
            FBmp[entry + 2] = char(qRed(colour));
            entry += 4;
        }
    }

    // One plane line: runs cut at its end, the rest of a run dropped.
    void ReadPlaneLine(uint8_t* line) {
        const int32_t size = FHeader.BytesPerLine;
        int32_t filled = 0;
        while (filled < size) {
            uint8_t value = FStream.ReadByte();
            int32_t count = 1;
            if (value >= PCXRunFlag) {
                count = std::min<int32_t>(value & PCXRunCount, size - filled);
                value = FStream.ReadByte();
            }
            std::memset(line + filled, value, size_t(count));
            filled += count;
        }
    }

    // The top image line is the bitmap's last row.
    uint8_t* Row(int32_t line) {
        return reinterpret_cast<uint8_t*>(FBmp.data()) + PixelOffset() + FStride * (FHeight - 1 - line);
    }

    void DecodeRows() {
        std::vector<uint8_t> line(FHeader.BytesPerLine);
        for (int32_t y = 0; y < FHeight; ++y) {
            uint8_t* row = Row(y);
            for (int plane = 0; plane < FHeader.Planes; ++plane) {
                ReadPlaneLine(line.data());
                PutPlaneLine(row, plane, line.data());
            }
            if (FCollecting)
                CollectColours(row);
        }
    }

    void PutPlaneLine(uint8_t* row, int plane, const uint8_t* line) const {
        switch (FBits) {
        case 4:
            PutBitPlane(row, plane, line);
            break;
        case 24:
            for (int32_t x = 0; x < FWidth; ++x)
                row[3 * x + 2 - plane] = line[x];
            break;
        default: {
            // The planes follow each other along the row; what reaches beyond it is dropped.
            const int64_t start = int64_t(plane) * FHeader.BytesPerLine;
            const int64_t count = std::min<int64_t>(FHeader.BytesPerLine, FStride - start);
            if (count > 0)
                std::memcpy(row + start, line, size_t(count));
        }
        }
    }

    // Bit p of every pixel comes from plane p, the pixels' bits most significant first.
    void PutBitPlane(uint8_t* row, int plane, const uint8_t* line) const {
        for (int32_t x = 0; x < FWidth; ++x) {
            if ((line[x / 8] & (0x80 >> (x % 8))) == 0)
                continue;
            row[x / 2] |= uint8_t((1 << plane) << (x % 2 == 0 ? 4 : 0));
        }
    }

    void CollectColours(const uint8_t* row) {
        for (int32_t x = 0; x < FWidth && FCollected.size() < PCXCollectedColours; ++x) {
            const QRgb colour = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            if (FKnownColours.insert(colour).second)
                FCollected.append(colour);
        }
    }

    QList<QRgb> Palette() const {
        if (FCollecting) {
            QList<QRgb> palette = FCollected;
            palette.resize(PCXDisplayPaletteWithCollecting, qRgb(0, 0, 0));
            return palette;
        }
        return FBits == 4 || FBits == 8 ? FTable : QList<QRgb>();
    }

    TBufferedStream& FStream;
    const TPCXHeader& FHeader;
    int FBits;
    bool FCollecting;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int64_t FStride = 0;
    QList<QRgb> FTable;
    QByteArray FBmp;
    QList<QRgb> FCollected;
    std::unordered_set<QRgb> FKnownColours;
};

} // namespace

std::unique_ptr<TBitmap> LoadPCX(const QString& fileName) {
    return LoadPCX(fileName, GetPaletteSize());
}

std::unique_ptr<TBitmap> LoadPCX(const QString& fileName, int displayPaletteSize) {
    TBufferedStream stream(fileName, PCXBufferSize, fmOpenRead);
    try {
        const TPCXHeader header = ReadPCXHeader(stream);
        TPCXDecoder decoder(stream, header, displayPaletteSize == PCXDisplayPaletteWithCollecting);
        return decoder.Decode();
    } catch (const EStreamError&) {
        // A file that ends early or cannot be read on is no acceptable picture.
        RaiseBadPCXFile();
    }
}
