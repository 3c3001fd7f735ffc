/*
 * Checks LoadPCX against small hand-built PCX files. Each test writes bytes to a temporary file
 * through Load, decodes the resulting TBitmap with Qt, and compares pixel colours, bit depth, the
 * colours-used count and the palette. Monochrome, 16-colour header-map, 256-colour
 * trailing-palette and three-plane true-colour pictures are covered, along with run and padding
 * edge cases. A parameterised suite feeds malformed files that must raise EBadPCXFile with its
 * fixed message. A damage suite truncates or randomly alters the fixtures and accepts only a load
 * that decodes or that exception.
 */
#include "foundation/pictures/LoadPCX.h"

#include "platform/gdi/Bitmap.h"
#include "tests/foundation/pictures/PCXFixtures.h"
#include "tests/support/DamageRounds.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include <QFile>

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

class LoadPCXTest : public ::testing::Test {
protected:
    // Removes the old file before writing, then passes displayPaletteSize through; the default of
    // 0 here gives true-colour pictures no palette, as TrueColourHasNoPaletteOnATrueColourDisplay
    // checks.
    std::unique_ptr<TBitmap> Load(const QByteArray& file, int displayPaletteSize = 0) {
        // A new file each time: truncating one the file system has yet to write out
        // makes it write the old one first.
        QFile::remove(Dir.File(QStringLiteral("picture.pcx")));
        return LoadPCX(Dir.WriteFile(QStringLiteral("picture.pcx"), file), displayPaletteSize);
    }
    // The bitmap decoded; fails the test when Qt cannot read it.
    static QImage Decoded(const TBitmap& bitmap) {
        QImage image = bitmap.ToImage();
        EXPECT_FALSE(image.isNull());
        return image;
    }
    // Reads four bytes at offset within the info header that follows the 14-byte BMP file header
    // in Bytes(). In that layout offset 14 is the bit count and offset 32 the colours-used field.
    // The memcpy avoids an unaligned read, and the value comes out in host byte order.
    static uint32_t InfoField(const TBitmap& bitmap, int offset) {
        uint32_t value = 0;
        std::memcpy(&value, bitmap.Bytes().constData() + 14 + offset, sizeof value);
        return value;
    }
    // The bit count is a two-byte field, so the mask drops the two bytes of the following field
    // that InfoField also reads on a little-endian host.
    static uint16_t BitCount(const TBitmap& bitmap) { return uint16_t(InfoField(bitmap, 14) & 0xFFFF); }
    static uint32_t ColoursUsed(const TBitmap& bitmap) { return InfoField(bitmap, 32); }

    TempDir Dir;
};

// 0xAA is 10101010 and 0x80 supplies the tenth bit, so even columns of the top row are set (white)
// and odd ones clear; the bottom row is the run 0xC2 0xFF, two 0xFF bytes, all white.
TEST_F(LoadPCXTest, MonochromeIsBlackAndWhiteWithoutPalette) {
    const auto bitmap = Load(MonoPCX());
    EXPECT_EQ(bitmap->Width(), 10);
    EXPECT_EQ(bitmap->Height(), 2);
    EXPECT_EQ(BitCount(*bitmap), 1);
    EXPECT_EQ(ColoursUsed(*bitmap), 2u);
    EXPECT_TRUE(bitmap->Palette().isEmpty());
    const QImage image = Decoded(*bitmap);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(image.pixel(x, 0), x % 2 == 0 ? White : Black) << x;
        EXPECT_EQ(image.pixel(x, 1), White) << x;
    }
}

// The four planes hold bits 0 to 3 of each pixel. Planes 0xA0, 0x60, 0xA0, 0x60 give pixel 0 bits
// 0 and 2 (5), pixel 1 bits 1 and 3 (10), and pixel 2 all four bits (15).
TEST_F(LoadPCXTest, SixteenColoursComeFromTheHeaderMap) {
    const auto bitmap = Load(SixteenColourPCX());
    EXPECT_EQ(BitCount(*bitmap), 4);
    EXPECT_EQ(ColoursUsed(*bitmap), 16u);
    EXPECT_EQ(bitmap->Palette(), SixteenColourMap());
    const QImage image = Decoded(*bitmap);
    ASSERT_EQ(image.size(), QSize(3, 1));
    const QList<QRgb> map = SixteenColourMap();
    EXPECT_EQ(image.pixel(0, 0), map[5]);
    EXPECT_EQ(image.pixel(1, 0), map[10]);
    EXPECT_EQ(image.pixel(2, 0), map[15]);
}

// Row 0 is the literal bytes 1, 2, 3 plus a padding byte; row 1 is the run 0xC3 0xC8, three pixels
// of colour 200, then padding.
TEST_F(LoadPCXTest, TwoFiftySixColoursComeFromThePaletteAtTheEnd) {
    const auto bitmap = Load(TwoFiftySixColourPCX());
    EXPECT_EQ(BitCount(*bitmap), 8);
    EXPECT_EQ(ColoursUsed(*bitmap), 256u);
    EXPECT_EQ(bitmap->Palette(), TrailingColours());
    const QImage image = Decoded(*bitmap);
    ASSERT_EQ(image.size(), QSize(3, 2));
    const QList<QRgb> colours = TrailingColours();
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(image.pixel(x, 0), colours[x + 1]) << x;
        EXPECT_EQ(image.pixel(x, 1), colours[200]) << x;
    }
}

// Each row holds a red plane, then green, then blue, two bytes each: 10,20 / 30,40 / 50,60. So
// pixel 0 is (10,30,50), pixel 1 is (20,40,60), and the colours-used field stays 0.
TEST_F(LoadPCXTest, TrueColourPlanesAreRedGreenBlue) {
    const auto bitmap = Load(TrueColourPCX());
    EXPECT_EQ(BitCount(*bitmap), 24);
    EXPECT_EQ(ColoursUsed(*bitmap), 0u);
    const QImage image = Decoded(*bitmap);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 30, 50));
    EXPECT_EQ(image.pixel(1, 0), qRgb(20, 40, 60));
}

TEST_F(LoadPCXTest, TrueColourHasNoPaletteOnATrueColourDisplay) {
    EXPECT_TRUE(Load(TrueColourPCX(), 0)->Palette().isEmpty());
    EXPECT_TRUE(LoadPCX(Dir.WriteFile(QStringLiteral("default.pcx"), TrueColourPCX()))->Palette().isEmpty());
}

// Row 1 swaps the two colours, so the palette holds each colour once in first-seen order and pixel
// (1,1) decodes to entry 0's colour.
TEST_F(LoadPCXTest, TrueColourOnAPaletteDisplayGetsItsColoursInOrder) {
    // 2 x 2: red, green / green, red: two colours, then black.
    const QByteArray file = PCXFile(8, 3, 2, 2, 2, {10, 20, 30, 40, 50, 60, 20, 10, 40, 30, 60, 50});
    const auto bitmap = Load(file, 256);
    ASSERT_EQ(bitmap->Palette().size(), 256);
    EXPECT_EQ(bitmap->Palette()[0], qRgb(10, 30, 50));
    EXPECT_EQ(bitmap->Palette()[1], qRgb(20, 40, 60));
    EXPECT_EQ(bitmap->Palette()[2], Black);
    EXPECT_EQ(bitmap->Palette()[255], Black);
    EXPECT_EQ(Decoded(*bitmap).pixel(1, 1), qRgb(10, 30, 50));
}

// x runs 0..299, so red is x % 256 and green becomes 1 from x = 256 on, making all 300 colours
// differ. Entries 0..254 are (x,0,0) for x up to 254, entry 255 stays black, and decoded pixels
// keep their true colours: pixel 299 is (43,1,0).
TEST_F(LoadPCXTest, TrueColourPaletteKeepsTheFirst255Colours) {
    // One row of 300 different colours: red counts up, green counts the wraps.
    constexpr int width = 300;
    QByteArray red, green, blue(width, '\0');
    for (int x = 0; x < width; ++x) {
        red.append(char(x % 256));
        green.append(char(x / 256));
    }
    TPCXHeaderFields fields;
    fields.BitsPerPixel = 8;
    fields.Planes = 3;
    fields.XMax = width - 1;
    fields.BytesPerLine = width;
    // PCXRuns is needed because red values from 192 up must be written behind a run count.
    const QByteArray file = PCXHeader(fields) + PCXRuns(red) + PCXRuns(green) + PCXRuns(blue);
    const auto bitmap = Load(file, 256);
    ASSERT_EQ(bitmap->Palette().size(), 256);
    EXPECT_EQ(bitmap->Palette()[0], qRgb(0, 0, 0));
    EXPECT_EQ(bitmap->Palette()[254], qRgb(254, 0, 0));
    EXPECT_EQ(bitmap->Palette()[255], Black);
    EXPECT_EQ(Decoded(*bitmap).pixel(299, 0), qRgb(299 % 256, 1, 0));
}

TEST_F(LoadPCXTest, RunCrossingTheLineEndIsCutThere) {
    // Three white bytes asked for in a 2-byte line: the third is dropped, so the
    // next line starts black.
    const auto bitmap = Load(PCXFile(1, 1, 16, 2, 2, {0xC3, 0xFF, 0x00, 0x00}));
    const QImage image = Decoded(*bitmap);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(image.pixel(x, 0), White) << x;
        EXPECT_EQ(image.pixel(x, 1), Black) << x;
    }
}

TEST_F(LoadPCXTest, OneBitInTwoPlanesReadsTheFirstPlaneAsThePicture) {
    // The planes follow each other along the row; the second lands in its padding.
    const auto bitmap = Load(PCXFile(1, 2, 8, 1, 2, {0xC1, 0xF0, 0x00, 0xC2, 0xFF}));
    // Two bytes per line per plane make the scan line F0 00 FF FF; only F0 00 reaches the picture,
    // giving four white pixels and one bit per pixel despite two planes.
    EXPECT_EQ(BitCount(*bitmap), 1);
    const QImage image = Decoded(*bitmap);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(image.pixel(x, 0), x < 4 ? White : Black) << x;
}

// 0x80 sets the only pixel's bit; the second byte is line padding.
TEST_F(LoadPCXTest, OnePixelPicture) {
    const auto bitmap = Load(PCXFile(1, 1, 1, 1, 2, {0x80, 0x00}));
    EXPECT_EQ(bitmap->Width(), 1);
    EXPECT_EQ(bitmap->Height(), 1);
    EXPECT_EQ(Decoded(*bitmap).pixel(0, 0), White);
}

// Width and height are XMax - XMin + 1 and YMax - YMin + 1, here 109 - 100 + 1 = 10 and 8 - 7 + 1
// = 2; the body is the monochrome one.
TEST_F(LoadPCXTest, OriginOffsetGivesTheSize) {
    TPCXHeaderFields fields;
    fields.XMin = 100;
    fields.XMax = 109;
    fields.YMin = 7;
    fields.YMax = 8;
    fields.BytesPerLine = 2;
    const QByteArray file = PCXHeader(fields) + QByteArray::fromHex("aa80c2ff");
    const auto bitmap = Load(file);
    EXPECT_EQ(bitmap->Width(), 10);
    EXPECT_EQ(bitmap->Height(), 2);
}

TEST_F(LoadPCXTest, WideLinesDropTheirPadding) {
    // 8 bits, 3 pixels in 6-byte lines: the padding is read and dropped.
    const QByteArray file =
        PCXFile(8, 1, 3, 1, 6, {0x01, 0x02, 0x03, 0x09, 0x09, 0x09}) + PCXTrailingPalette(TrailingColours());
    const QImage image = Decoded(*Load(file));
    ASSERT_EQ(image.size(), QSize(3, 1));
    // Pixel 2 is the byte 0x03, so its colour is trailing palette entry 3.
    EXPECT_EQ(image.pixel(2, 0), TrailingColours()[3]);
}

// One malformed file and the name it is reported under.
struct TBadPCX {
    const char* Name;
    QByteArray File;
};

// Found by argument-dependent lookup, so gtest prints a failing parameter by its name instead of
// its bytes.
void PrintTo(const TBadPCX& bad, std::ostream* out) {
    *out << bad.Name;
}

// Header offsets used with this below: 0 manufacturer, 2 encoding, 4 and 8 the low bytes of XMin
// and XMax, 6 the low byte of YMin.
QByteArray WithByte(QByteArray file, qsizetype offset, uint8_t value) {
    file[offset] = char(value);
    return file;
}

class BadPCXTest : public LoadPCXTest, public ::testing::WithParamInterface<TBadPCX> {};

// Reaching FAIL means the file loaded; any exception other than EBadPCXFile escapes Load and fails
// the test as well.
TEST_P(BadPCXTest, RaisesBadPCXFile) {
    try {
        Load(GetParam().File);
        FAIL() << "no error";
    } catch (const EBadPCXFile& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot read the PCX file"));
    }
}

// A header only: with an empty body the file ends right after the 128 header bytes.
QByteArray Header(uint8_t bits, uint8_t planes, int width, int height, uint16_t bytesPerLine) {
    return PCXFile(bits, planes, width, height, bytesPerLine, {});
}

// In these cases, "right before left" sets XMin to 20 and XMax to 3, and "bottom above top" sets
// YMin to 5 against YMax 1. size() - 769 is the marker byte before the 768 palette bytes, and
// "lines too short" gives 3 pixels only 2 bytes per line. The huge cases declare 65535-sized
// pictures with far too little data.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPCXTest,
    ::testing::Values(
        TBadPCX{"empty", QByteArray()}, TBadPCX{"short header", MonoPCX().left(100)},
        TBadPCX{"manufacturer", WithByte(MonoPCX(), 0, 11)}, TBadPCX{"encoding", WithByte(MonoPCX(), 2, 0)},
        TBadPCX{"two bits", PCXFile(2, 1, 4, 1, 2, {0x00, 0x00})},
        TBadPCX{"four bits in one plane", PCXFile(4, 1, 2, 1, 2, {0x00, 0x00})},
        TBadPCX{"no planes", PCXFile(1, 0, 8, 1, 2, {0x00, 0x00})},
        TBadPCX{"right before left", WithByte(WithByte(MonoPCX(), 4, 20), 8, 3)},
        TBadPCX{"bottom above top", WithByte(MonoPCX(), 6, 5)},
        TBadPCX{"no bytes per line", PCXFile(1, 1, 8, 1, 0, {0x00, 0x00})},
        TBadPCX{"lines too short", PCXFile(8, 1, 3, 1, 2, {1, 2}) + PCXTrailingPalette(TrailingColours())},
        TBadPCX{"no palette marker",
                WithByte(TwoFiftySixColourPCX(), TwoFiftySixColourPCX().size() - 769, 11)},
        TBadPCX{"palette only", PCXFile(8, 1, 3, 2, 4, {}) + PCXTrailingPalette(TrailingColours())},
        TBadPCX{"pixels missing", MonoPCX().chopped(1)},
        TBadPCX{"run value missing", PCXFile(1, 1, 8, 1, 2, {0x00, 0xC1})},
        TBadPCX{"height beyond the file", Header(1, 1, 8, 65535, 2) + QByteArray(100, '\0')},
        TBadPCX{"huge true colour", Header(8, 3, 65535, 65535, 65535) + QByteArray(4096, char(0xFF))},
        TBadPCX{"huge 256 colours",
                Header(8, 1, 65535, 65535, 65535) + PCXTrailingPalette(TrailingColours())}),
    [](const ::testing::TestParamInfo<TBadPCX>& info) {
        // gtest parameter names may hold only letters, digits and underscores, so every other
        // character becomes '_', turning "short header" into short_header.
        std::string name;
        for (const char* c = info.param.Name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A file that is not there raises the stream's EFOpenError, not EBadPCXFile.
TEST_F(LoadPCXTest, MissingFileRaisesAsTheStreamDoes) {
    EXPECT_THROW(LoadPCX(Dir.File(QStringLiteral("missing.pcx"))), EFOpenError);
}

// Damage: a file must load or raise EBadPCXFile, nothing else, and a picture it
// loads must decode.
class PCXDamageTest : public LoadPCXTest {
protected:
    // True when the damaged file loaded.
    bool LoadDamaged(const QByteArray& file) {
        try {
            const auto bitmap = Load(file);
            EXPECT_FALSE(bitmap->ToImage().isNull());
            return true;
        } catch (const EBadPCXFile&) {
            return false;
        }
    }

    // Covers all four kinds of picture plus the run that crosses a line end.
    static QList<QByteArray> Fixtures() {
        return {MonoPCX(), SixteenColourPCX(), TwoFiftySixColourPCX(), TrueColourPCX(),
                PCXFile(1, 1, 16, 2, 2, {0xC3, 0xFF, 0x00, 0x00})};
    }
};

// file[3] is bits per pixel and file[65] the plane count, so palettePicture marks 8-bit one-plane
// files, the only ones whose truncations may load.
TEST_F(PCXDamageTest, EveryTruncationFailsCleanly) {
    for (const QByteArray& file : Fixtures()) {
        const bool palettePicture = uint8_t(file[3]) == 8 && uint8_t(file[65]) == 1;
        for (const qsizetype length : TruncationLengths(file.size())) {
            const bool loaded = LoadDamaged(file.left(length));
            // Without its palette a 256-colour file may still find a marker in
            // what is left; every other kind needs every byte.
            if (!palettePicture) {
                EXPECT_FALSE(loaded) << "length " << length;
            }
        }
    }
}

// Only LoadDamaged's own checks apply; whether each damaged file loads is not asserted. The
// generator is seeded from DamageSeed, so a seed reproduces the same run.
TEST_F(PCXDamageTest, RandomByteChangesLoadOrFailCleanly) {
    std::mt19937 random(DamageSeed());
    const int rounds = RandomDamageRounds(200);
    for (const QByteArray& file : Fixtures())
        for (int round = 0; round < rounds; ++round)
            LoadDamaged(WithRandomByteChanges(file, random));
}

} // namespace
