/*
 * Tests the viewer's picture-file helpers: the three-letter extension key and the kind it maps to,
 * the kind of a file judged by its whole extension, and the reading of metafiles, PNG, JPEG, SVG,
 * WebP, PCX and icon files into thumbnails or full pictures. Expected thumbnail sizes come from
 * the routines of PictureRoutines (ScaleToCell, FitInBoxRect, FitBitmapInBox), so the readers must
 * follow the cell arithmetic. Every unreadable input, including a file that is missing, must raise
 * EInvalidGraphic. Each test writes its files into a TempDir of its own.
 */
#include "viewer/PictureFiles.h"

#include "platform/metafile/Metafile.h"
#include "platform/rtl/Exceptions.h"
#include "tests/foundation/pictures/PCXFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/viewer/ViewerFixtures.h"
#include "viewer/PictureRoutines.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ombrix {

namespace {

struct TKeyCase {
    const char* FileName;
    const char* Key;
    TPictureKind Kind;
};

class PictureKeyTest : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(PictureKeyTest, KeysByTheFirstThreeLettersOfTheExtension) {
    const TKeyCase& c = GetParam();
    EXPECT_EQ(PictureKey(QString::fromUtf8(c.FileName)), QString::fromUtf8(c.Key));
    // The kind is looked up from the key rather than from the name, so every extension that shares
    // its first three letters gets the same kind.
    EXPECT_EQ(PictureKindOfKey(PictureKey(QString::fromUtf8(c.FileName))), c.Kind);
}

// "a.jpeg" keys as JPE, which maps to no picture kind, while JPG does; MPE and MPG differ in the
// same way. "d.x.gif" shows that only the last extension counts, and "README" gives an empty key.
INSTANTIATE_TEST_SUITE_P(Cases, PictureKeyTest,
                         ::testing::Values(TKeyCase{"a.Bmp", "BMP", TPictureKind::pkBitmap},
                                           TKeyCase{"a.jpeg", "JPE", TPictureKind::pkOther},
                                           TKeyCase{"photo.JPG", "JPG", TPictureKind::pkBitmap},
                                           TKeyCase{"scan.tiff", "TIF", TPictureKind::pkBitmap},
                                           TKeyCase{"p.pcx", "PCX", TPictureKind::pkBitmap},
                                           TKeyCase{"i.ico", "ICO", TPictureKind::pkIcon},
                                           TKeyCase{"clip.Wmf", "WMF", TPictureKind::pkMetafile},
                                           TKeyCase{"clip.emf", "EMF", TPictureKind::pkOther},
                                           TKeyCase{"m.mpg", "MPG", TPictureKind::pkVideo},
                                           TKeyCase{"m.mpeg", "MPE", TPictureKind::pkOther},
                                           TKeyCase{"notes.txt", "TXT", TPictureKind::pkOther},
                                           TKeyCase{"README", "", TPictureKind::pkOther},
                                           TKeyCase{"d.x.gif", "GIF", TPictureKind::pkBitmap}));

struct TFileKindCase {
    const char* FileName;
    TPictureKind Kind;
};

class PictureKindOfFileTest : public ::testing::TestWithParam<TFileKindCase> {};

TEST_P(PictureKindOfFileTest, KnowsTheNewerPictureFormatsByTheirWholeExtension) {
    const TFileKindCase& c = GetParam();
    EXPECT_EQ(PictureKindOfFile(QString::fromUtf8(c.FileName)), c.Kind);
}

// Whole-extension matching: svg, svgz and webp are bitmaps in any letter case, while webm, svgx
// and a bare "svg" with no dot are not.
INSTANTIATE_TEST_SUITE_P(Cases, PictureKindOfFileTest,
                         ::testing::Values(TFileKindCase{"a.Bmp", TPictureKind::pkBitmap},
                                           TFileKindCase{"i.ico", TPictureKind::pkIcon},
                                           TFileKindCase{"drawing.svg", TPictureKind::pkBitmap},
                                           TFileKindCase{"drawing.SVGZ", TPictureKind::pkBitmap},
                                           TFileKindCase{"photo.webp", TPictureKind::pkBitmap},
                                           TFileKindCase{"photo.WebP", TPictureKind::pkBitmap},
                                           // A video that shares the first letters with a picture format.
                                           TFileKindCase{"film.webm", TPictureKind::pkOther},
                                           TFileKindCase{"a.jpeg", TPictureKind::pkOther},
                                           TFileKindCase{"svg", TPictureKind::pkOther},
                                           TFileKindCase{"notes.svgx", TPictureKind::pkOther}));

class PictureFilesTest : public ::testing::Test {
protected:
    TempDir FDir;
};

TEST_F(PictureFilesTest, AMetafileIsDrawnIntoItsCellSizeAndAtItsOwnSizeForCopying) {
    // METAFILE_FIXTURES is a string macro, joined to the file name by literal concatenation.
    const QString fileName = QStringLiteral(METAFILE_FIXTURES "/shapes.wmf");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The metafile's own width and height are the reference for both sizes checked below.
    const TMetafile metafile(file.readAll());
    const QSize size(metafile.Width(), metafile.Height());

    // A cell width of 96 gives the ScaleToCell size, and a width of 0 reads the picture at the
    // metafile's own size.
    const QImage thumbnail = ReadMetafilePicture(fileName, 96);
    EXPECT_EQ(thumbnail.size(), ScaleToCell(size, 96));
    const QImage full = ReadMetafilePicture(fileName, 0);
    EXPECT_EQ(full.size(), size);
    // The shapes are drawn: not every pixel stays white.
    EXPECT_NE(thumbnail, [&] {
        // Same size and format as the thumbnail, so the comparison turns only on the pixel values.
        QImage white(thumbnail.size(), thumbnail.format());
        white.fill(Qt::white);
        return white;
    }());
}

TEST_F(PictureFilesTest, AFileThatIsNoMetafileOrADamagedOneIsUnreadable) {
    QFile text(FDir.File("text.wmf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a metafile at all");
    text.close();
    EXPECT_THROW(ReadMetafilePicture(FDir.File("text.wmf"), 96), EInvalidGraphic);

    QFile source(QStringLiteral(METAFILE_FIXTURES "/shapes.wmf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile cut(FDir.File("cut.wmf"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The first 200 bytes of a valid metafile: a truncated file must be refused, not only one that
    // never was a metafile.
    cut.write(source.readAll().left(200));
    cut.close();
    EXPECT_THROW(ReadMetafilePicture(FDir.File("cut.wmf"), 96), EInvalidGraphic);
}

TEST_F(PictureFilesTest, APngThumbnailIsThePictureFittedIntoItsCellSize) {
    // 300 x 100 is wider than the 96 x 64 cell, so ScaleToCell gives 96 x 100 * 96 / 300 = 96 x
    // 32.
    const QImage picture = TwoHalves(300, 100, Qt::red, Qt::blue);
    WritePicture(FDir.File("wide.png"), picture, "PNG");
    const QImage thumbnail = ReadThumbnail(FDir.File("wide.png"), 96);
    // The expected image is built with the same fitting routine and a transparent fill, starting
    // from an RGB32 copy of the picture.
    QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    const QSize target = ScaleToCell(picture.size(), 96);
    FitBitmapInBox(expected, target.width(), target.height(), Qt::transparent);
    EXPECT_EQ(thumbnail.size(), QSize(96, 32));
    EXPECT_EQ(thumbnail, expected);
}

TEST_F(PictureFilesTest, AJpegIsDecodedSmallIntoTheSameCellGeometry) {
    WritePicture(FDir.File("photo.jpg"), TwoHalves(1600, 1200, Qt::black, Qt::white), "JPG");
    const QImage thumbnail = ReadThumbnail(FDir.File("photo.jpg"), 96);
    // ScaleToCell: 85 x 64; FitInBoxRect: Percent 5, 80 x 60 at (2, 2).
    ASSERT_EQ(thumbnail.size(), QSize(85, 64));
    EXPECT_EQ(FitInBoxRect(QSize(1600, 1200), 85, 64), QRect(2, 2, 80, 60));
    // Around the picture the cell's background shows.
    EXPECT_EQ(qAlpha(thumbnail.pixel(1, 32)), 0);
    EXPECT_LT(qGray(thumbnail.pixel(10, 32)), 40);
    EXPECT_GT(qGray(thumbnail.pixel(75, 32)), 215);
}

TEST_F(PictureFilesTest, ATransparentPictureKeepsItsTransparency) {
    // A 128 x 128 square fits the cell by its height of 64, which gives 64 x 64.
    WritePicture(FDir.File("disc.png"), DiscOnNothing(128, 128, Qt::green), "PNG");
    const QImage thumbnail = ReadThumbnail(FDir.File("disc.png"), 96);
    ASSERT_EQ(thumbnail.size(), QSize(64, 64));
    EXPECT_TRUE(thumbnail.hasAlphaChannel());
    // Corner (2, 2) lies outside the disc, so its alpha must stay 0 in the thumbnail and in the
    // full picture alike.
    EXPECT_EQ(qAlpha(thumbnail.pixel(2, 2)), 0);
    EXPECT_EQ(thumbnail.pixel(32, 32), qRgb(0, 255, 0));
    const QImage full = ReadPicture(FDir.File("disc.png"));
    EXPECT_EQ(qAlpha(full.pixel(2, 2)), 0);
    EXPECT_EQ(full.pixel(64, 64), qRgb(0, 255, 0));
}

// Qt's image plug-ins read them (scripts/install-deps.sh installs the plug-ins).
TEST_F(PictureFilesTest, SvgAndWebPPicturesGetThumbnails) {
    WriteTwoHalvesSvg(FDir.File("halves.svg"), 300, 100, "red", "blue");
    WritePicture(FDir.File("halves.webp"), TwoHalves(300, 100, Qt::red, Qt::blue), "WEBP");
    for (const char* name : {"halves.svg", "halves.webp"}) {
        SCOPED_TRACE(name);
        const QImage thumbnail = ReadThumbnail(FDir.File(name), 96);
        // 300 x 100 gives 96 x 32. x 20 lies in the red half and x 76 in the blue half, and the
        // loose bounds allow for edge smoothing and lossy encoding.
        ASSERT_EQ(thumbnail.size(), QSize(96, 32));
        const QRgb left = thumbnail.pixel(20, 16);
        const QRgb right = thumbnail.pixel(76, 16);
        EXPECT_GT(qRed(left), 200);
        EXPECT_LT(qBlue(left), 60);
        EXPECT_GT(qBlue(right), 200);
        EXPECT_LT(qRed(right), 60);
        // The full picture keeps its source size of 300 x 100.
        EXPECT_EQ(ReadPicture(FDir.File(name)).size(), QSize(300, 100));
    }
}

TEST_F(PictureFilesTest, APcxIsReadByOurReader) {
    QFile file(FDir.File("mono.pcx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(MonoPCX());
    file.close();
    // 10 x 2 is wider than the cell: 96 x 19.
    EXPECT_EQ(ReadThumbnail(FDir.File("mono.pcx"), 96).size(), QSize(96, 19));
    EXPECT_EQ(ReadPicture(FDir.File("mono.pcx")).size(), QSize(10, 2));
}

TEST_F(PictureFilesTest, UnreadablePicturesRaiseInvalidGraphic) {
    WriteDamagedPng(FDir.File("broken.png"));
    WriteZeroWidthBmp(FDir.File("zero.bmp"));
    FDir.WriteFile("bad.pcx", "not a picture");
    FDir.WriteFile("bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    // The explicit length of 16 keeps the zero bytes inside the literal, which a plain C string
    // would end at.
    FDir.WriteFile("bad.webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16));
    // "missing.png" is never written: a missing file must raise the same exception as a damaged
    // one.
    for (const char* name : {"broken.png", "zero.bmp", "bad.pcx", "bad.svg", "bad.webp", "missing.png"}) {
        EXPECT_THROW(ReadThumbnail(FDir.File(name), 96), EInvalidGraphic) << name;
        EXPECT_THROW(ReadPicture(FDir.File(name)), EInvalidGraphic) << name;
    }
}

TEST_F(PictureFilesTest, ReadsIconFiles) {
    WritePicture(FDir.File("i.ico"), TwoHalves(32, 32, Qt::green, Qt::yellow), "ICO");
    // The icon is read at the 32 x 32 size it was written at.
    EXPECT_EQ(LoadIconFile(FDir.File("i.ico")).size(), QSize(32, 32));
    FDir.WriteFile("bad.ico", "no icon");
    EXPECT_THROW(LoadIconFile(FDir.File("bad.ico")), EInvalidGraphic);
}

} // namespace

} // namespace ombrix
