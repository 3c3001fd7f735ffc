// The picture object: its record of every version, drawing on screen and paper,
// and pictures that cannot be read, which are kept and written back unchanged.
#include "carddoc/objects/Picture.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/PicturePlacement.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/gdi/Bitmap.h"
#include "platform/metafile/Metafile.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/carddoc/objects/ObjectRecordTestSupport.h"
#include "tests/support/FileBytes.h"

#include <cstring>
#include <functional>

#include <QImage>

namespace {

// The bounds every test picture gets, in hundredths of an inch: 100 x 100, so one inch square,
// with its top left at (10, 20).
const TRect PictureRect{10, 20, 110, 120};

// Fixture for pictures held by a card or read alone from an object file. LoadObject leaves its
// load report in LastReport, which the tests then check for picture errors.
class PictureTest : public CardRecordTest {
protected:
    // A card of one panel holding the pictures.
    std::unique_ptr<TCard> CardWith(std::vector<std::unique_ptr<TPictureObject>> pictures) {
        // Every picture goes into panel 0 of page 0, in the order given, so PictureOf(card, i)
        // finds the i-th one again after a save and load.
        auto card = std::make_unique<TCard>(TCardLayout::CertificateLandscape, 1);
        for (auto& picture : pictures)
            card->GetPage(0)->GetPanel(0)->Add(std::move(picture));
        return card;
    }
    const TPictureObject& PictureOf(const TCard& card, int index) {
        // The dynamic_cast to a reference throws std::bad_cast, rather than giving null, if the
        // item at index is not a picture, so a wrong type read back fails the test at once.
        return dynamic_cast<const TPictureObject&>(*card.GetPage(0)->GetPanel(0)->GetItem(index));
    }
    std::unique_ptr<TPictureObject> LoadObject(const QByteArray& file) {
        TCardLoadContext context;
        // Each call writes the bytes to object.lcp in the test directory, over the file of the
        // previous call, so error messages name that path.
        auto object =
            LoadObjectFileAs<TPictureObject>(Dir.WriteFile(QStringLiteral("object.lcp"), file), &context);
        // The report is kept after the context goes, so a test can compare PictureErrors with the
        // message expected for this one load.
        LastReport = std::move(context.Report);
        return object;
    }
};

// A picture object not in any card, with the shared bounds. A null graphic leaves SetGraphic
// uncalled, which gives the object with no picture.
std::unique_ptr<TPictureObject> PictureWith(std::unique_ptr<TGraphic> graphic) {
    auto picture = std::make_unique<TPictureObject>(false, false);
    picture->SetBounds(PictureRect);
    if (graphic)
        picture->SetGraphic(std::move(graphic));
    return picture;
}

// Reduces a graphic to bytes a test can compare: the metafile or bitmap bytes, or the marker
// "none" for null or any other kind, so a picture that is absent compares equal to the expected
// no-picture value.
QByteArray BytesOf(const TGraphic* graphic) {
    if (const auto* metafile = dynamic_cast<const TMetafile*>(graphic))
        return metafile->Bytes();
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(graphic))
        return bitmap->Bytes();
    return "none";
}

// One kind of picture. Make builds a fresh graphic on each call, so a test can move one into the
// card and make another as the expected value; Metafile is what IsMetafile must report after
// reading.
struct TPictureCase {
    const char* Name;
    std::function<std::unique_ptr<TGraphic>()> Make;
    bool Metafile;
};

// Covers no picture, a 5 x 3 bitmap, a good metafile and a metafile made with no bytes. The last
// must survive a round trip as a metafile and not turn into no picture.
const std::vector<TPictureCase> PictureCases{
    {"no picture", [] { return nullptr; }, false},
    {"bitmap", [] { return std::make_unique<TBitmap>(BmpOf(5, 3, 0x0000FF)); }, false},
    {"Windows metafile", [] { return std::make_unique<TMetafile>(GoodWmf()); }, true},
    {"empty metafile", [] { return std::make_unique<TMetafile>(); }, true},
};

// For each kind, saves a card, loads it, and checks the bounds, kind and bytes, that nothing is
// missing and that no picture error is reported. Saving the loaded card again must give the very
// bytes first saved.
TEST_F(PictureTest, EveryKindOfPictureIsWrittenAndReadBack) {
    for (const TPictureCase& c : PictureCases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::unique_ptr<TPictureObject>> pictures;
        pictures.push_back(PictureWith(c.Make()));
        const QByteArray saved = SaveCardBytes(*CardWith(std::move(pictures)));
        auto card = LoadCardBytes(saved);
        const TPictureObject& picture = PictureOf(*card, 0);
        EXPECT_EQ(picture.Bounds(), PictureRect);
        EXPECT_EQ(picture.IsMetafile(), c.Metafile);
        // A second graphic from Make, since the first was moved into the card.
        auto expected = c.Make();
        EXPECT_EQ(BytesOf(picture.Graphic()), BytesOf(expected.get()));
        EXPECT_FALSE(picture.IsMissing());
        EXPECT_TRUE(LastReport.PictureErrors.isEmpty());
        EXPECT_EQ(SaveCardBytes(*card), saved);
    }
}

// TakeBitmap refuses null and changes nothing. Called through the TCardObject reference it reaches
// the picture's own handling, which accepts the scanned bitmap in place of the absent picture and
// leaves a bitmap picture.
TEST_F(PictureTest, AScannedBitmapReplacesAMissingPicture) {
    auto picture = PictureWith(nullptr);
    TCardObject& asObject = *picture;
    // The bytes of an identical bitmap, made separately because the one taken is moved into the
    // picture.
    const QByteArray scanned = BytesOf(std::make_unique<TBitmap>(BmpOf(4, 2, 0x00FF00)).get());
    EXPECT_FALSE(picture->TakeBitmap(nullptr));
    EXPECT_TRUE(asObject.TakeBitmap(std::make_unique<TBitmap>(BmpOf(4, 2, 0x00FF00))));
    EXPECT_FALSE(picture->IsMetafile());
    EXPECT_FALSE(picture->IsMissing());
    EXPECT_EQ(BytesOf(picture->Graphic()), scanned);
}

// The current record is version 2: the page object record, then a single zero byte saying there is
// no picture, with no kind or count after it.
TEST_F(PictureTest, APictureObjectWithoutPictureStoresOnlyAFalseByte) {
    auto picture = PictureWith(nullptr);
    SaveObjectFile(Dir.File(QStringLiteral("p.lcp")), picture.get());
    const QByteArray bytes = Dir.ReadFile(QStringLiteral("p.lcp"));
    EXPECT_EQ(bytes, ObjectFileBytes("TPictureObject", 2, PictureRect, TBytes().Byte(0).Bytes()));
}

// Hand-built records of versions 0 to 2. In version 0 the first byte picks a bitmap (0) or a
// metafile (1) and the count covers only the picture bytes. From version 1 a presence byte comes
// first, then the kind, and a metafile's count includes its own four bytes, so a metafile of n
// bytes is counted n + 4.
TEST_F(PictureTest, OlderRecordsAreRead) {
    const QByteArray wmf = GoodWmf();
    const QByteArray bmp = BmpOf(2, 2, 0x00FF00);
    struct TOldCase {
        const char* Name;
        uint16_t Version;
        QByteArray Data;
        QByteArray Expected;
    };
    // In the empty metafile case the count of 4 covers only the count itself. The metafile read
    // therefore has no bytes, and the four bytes written after it do not become part of the
    // picture.
    const std::vector<TOldCase> cases{
        // Version 0 always holds a picture and has no byte saying so.
        {"version 0 bitmap", 0, TBytes().Byte(0).Long(int32_t(bmp.size())).Raw(bmp).Bytes(), bmp},
        {"version 0 metafile counted without its count", 0,
         TBytes().Byte(1).Long(int32_t(wmf.size())).Raw(wmf).Bytes(), wmf},
        {"version 1 metafile counted with its count", 1,
         TBytes().Byte(1).Byte(1).Long(int32_t(wmf.size()) + 4).Raw(wmf).Bytes(), wmf},
        {"version 1 without picture", 1, TBytes().Byte(0).Bytes(), "none"},
        {"version 1 empty metafile counted with its count", 1,
         TBytes().Byte(1).Byte(1).Long(4).Raw("abcd").Bytes(), QByteArray()},
        {"version 2 metafile", 2, TBytes().Byte(1).Byte(1).Long(int32_t(wmf.size()) + 4).Raw(wmf).Bytes(),
         wmf},
    };
    for (const TOldCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case is read alone as an object file, so the record's version comes from that file
        // and not from a card.
        auto picture = LoadObject(ObjectFileBytes("TPictureObject", c.Version, PictureRect, c.Data));
        EXPECT_EQ(BytesOf(picture->Graphic()), c.Expected);
        EXPECT_FALSE(picture->IsMissing());
    }
}

// A good bitmap sits next to a damaged metafile. The damaged one loads as missing with its bytes
// kept, the good one is not affected, and the report holds exactly one message, naming the card
// file.
TEST_F(PictureTest, ADamagedMetafileShowsAsMissingAndIsSavedBackUnchanged) {
    std::vector<std::unique_ptr<TPictureObject>> pictures;
    pictures.push_back(PictureWith(std::make_unique<TBitmap>(BmpOf(4, 4, 0xFF0000))));
    pictures.push_back(PictureWith(std::make_unique<TMetafile>(DamagedWmf())));
    const QByteArray saved = SaveCardBytes(*CardWith(std::move(pictures)));

    auto card = LoadCardBytes(saved, QStringLiteral("pictures.dtp"));
    EXPECT_FALSE(PictureOf(*card, 0).IsMissing());
    EXPECT_NE(PictureOf(*card, 0).Graphic(), nullptr);
    const TPictureObject& damaged = PictureOf(*card, 1);
    EXPECT_TRUE(damaged.IsMissing());
    EXPECT_EQ(damaged.Graphic(), nullptr);
    EXPECT_EQ(damaged.MissingBytes(), DamagedWmf());
    EXPECT_EQ(
        LastReport.PictureErrors,
        QStringList{QStringLiteral("Bad metafile in %1.").arg(Dir.File(QStringLiteral("pictures.dtp")))});
    // Saving writes the kept bytes where the metafile was, so the file comes back byte for byte.
    EXPECT_EQ(SaveCardBytes(*card), saved);
}

// The bytes read neither as a BMP nor as a metafile; the first starts with the BMP signature
// letters, but nothing valid follows. Each is kept as MissingBytes, reported with the message for
// its kind, and written back as the current record, which reads again to the same bytes.
TEST_F(PictureTest, UnreadablePicturesOfEveryVersionAreKept) {
    const QByteArray notBmp = "BMnot a bitmap at all";
    const QByteArray notMetafile = "no metafile header here, only bytes";
    struct TBadCase {
        const char* Name;
        uint16_t Version;
        QByteArray Data;
        QByteArray Kept;
        const char* Message;
    };
    const std::vector<TBadCase> cases{
        {"bitmap", 2, TBytes().Byte(1).Byte(0).Long(int32_t(notBmp.size())).Raw(notBmp).Bytes(), notBmp,
         "Bad picture in %1."},
        {"metafile", 2,
         TBytes().Byte(1).Byte(1).Long(int32_t(notMetafile.size()) + 4).Raw(notMetafile).Bytes(), notMetafile,
         "Bad metafile in %1."},
        {"old metafile", 0, TBytes().Byte(1).Long(int32_t(notMetafile.size())).Raw(notMetafile).Bytes(),
         notMetafile, "Bad metafile in %1."},
    };
    for (const TBadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto picture = LoadObject(ObjectFileBytes("TPictureObject", c.Version, PictureRect, c.Data));
        EXPECT_TRUE(picture->IsMissing());
        EXPECT_EQ(picture->MissingBytes(), c.Kept);
        EXPECT_EQ(LastReport.PictureErrors,
                  QStringList{QString::fromUtf8(c.Message).arg(Dir.File(QStringLiteral("object.lcp")))});
        // Written back as the current record with the same bytes.
        SaveObjectFile(Dir.File(QStringLiteral("again.lcp")), picture.get());
        auto again = LoadObject(Dir.ReadFile(QStringLiteral("again.lcp")));
        EXPECT_EQ(again->MissingBytes(), c.Kept);
    }
}

// Each record claims a size the data cannot meet: a negative count for a bitmap and for a
// metafile, a bitmap of 1000 bytes with only two present, and a metafile count at the int32
// maximum. In every case loading must throw the program's Exception.
TEST_F(PictureTest, SizesTheFileCannotHoldAreADamagedFile) {
    for (const QByteArray& data :
         {TBytes().Byte(1).Byte(0).Long(-5).Bytes(), TBytes().Byte(1).Byte(1).Long(-5).Bytes(),
          TBytes().Byte(1).Byte(0).Long(1000).Raw("BM").Bytes(),
          TBytes().Byte(1).Byte(1).Long(0x7FFFFFFF).Bytes()}) {
        EXPECT_THROW(LoadObject(ObjectFileBytes("TPictureObject", 2, PictureRect, data)), Exception);
    }
}

// Draws a 2 x 2 blue bitmap into the one-inch bounds at 96 and at 300 dpi. At 300 dpi the top left
// lands at (30, 60). Pixels (31, 61) and (328, 358) inside must be blue, while (331, 61) just past
// the right edge and (29, 61) just before the left edge stay white, which proves the bitmap is
// stretched to the device's inch.
TEST_F(PictureTest, DrawsStretchedAtTheResolutionOfTheDevice) {
    auto picture = PictureWith(std::make_unique<TBitmap>(BmpOf(2, 2, 0x0000FF)));
    for (int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        QImage image(dpi * 2, dpi * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            TCanvas canvas(image, dpi);
            picture->Draw(canvas, 0, 0, dpi != 96 ? TRenderMode::Print : TRenderMode::Screen);
        }
        // Bounds (10, 20)-(110, 120) hundredths: one inch square.
        const int left = dpi / 10, top = dpi / 5;
        EXPECT_EQ(image.pixel(left + 1, top + 1), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(left + dpi - 2, top + dpi - 2), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(left + dpi + 1, top + 1), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(left - 1, top + 1), qRgb(255, 255, 255));
    }
}

// A damaged metafile loads as missing. Drawn at 96 dpi over 100 hundredths, the placeholder must
// put grey at the centre (48, 48) and at the left edge (0, 50), while (20, 50), on neither a
// diagonal nor the edge, stays white.
TEST_F(PictureTest, AMissingPictureIsDrawnCrossed) {
    auto picture = LoadObject(ObjectFileBytes(
        "TPictureObject", 2, TRect{0, 0, 100, 100},
        TBytes().Byte(1).Byte(1).Long(int32_t(DamagedWmf().size()) + 4).Raw(DamagedWmf()).Bytes()));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(image, 96);
        picture->Draw(canvas, 0, 0, TRenderMode::Screen);
    }
    EXPECT_EQ(image.pixel(48, 48), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(0, 50), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(20, 50), qRgb(255, 255, 255));
}

TEST_F(PictureTest, TheOriginalSizeStaysWithinWhatADocumentHolds) {
    auto picture = PictureWith(std::make_unique<TMetafile>(GoodWmf()));
    // A good metafile's own size is 96 x 96 hundredths, placed at the object's top left.
    EXPECT_EQ(picture->OriginalSizeBounds(), (TRect{10, 20, 10 + 96, 20 + 96}));
    // A header claiming a picture of 30000 inches.
    QByteArray huge = GoodWmf();
    // Writes 30000 into two header fields and 1 into the per-inch field, so the own size in
    // hundredths would run into millions. The expected bounds stop right and bottom at 32767, the
    // int16 maximum, and an object placed there must still save.
    const int16_t far = 30000;
    std::memcpy(huge.data() + 10, &far, sizeof far);
    std::memcpy(huge.data() + 12, &far, sizeof far);
    const uint16_t perInch = 1;
    std::memcpy(huge.data() + 14, &perInch, sizeof perInch);
    picture->SetGraphic(std::make_unique<TMetafile>(huge));
    EXPECT_EQ(picture->OriginalSizeBounds(), (TRect{10, 20, 32767, 32767}));
    picture->SetBounds(picture->OriginalSizeBounds());
    EXPECT_NO_THROW(SaveObjectFile(Dir.File(QStringLiteral("huge.lcp")), picture.get()));
}

// AssignTo copies the bounds, the centring and the kind, and gives the copy a graphic object of
// its own: the pointers differ while the bytes agree.
TEST_F(PictureTest, ACopyHasItsOwnPicture) {
    auto picture = PictureWith(std::make_unique<TMetafile>(GoodWmf()));
    picture->CenterH = true;
    TPictureObject copy(false, false);
    picture->AssignTo(copy);
    EXPECT_EQ(copy.Bounds(), PictureRect);
    EXPECT_TRUE(copy.CenterH);
    EXPECT_TRUE(copy.IsMetafile());
    ASSERT_NE(copy.Graphic(), nullptr);
    EXPECT_NE(copy.Graphic(), picture->Graphic());
    EXPECT_EQ(BytesOf(copy.Graphic()), GoodWmf());
}

// Only vertical centring is turned on in the defaults, so a new picture must take it and leave
// horizontal centring off.
TEST_F(PictureTest, NewPicturesTakeTheDefaultCentring) {
    Main.ObjectDefaults.Picture.CenterVertically = true;
    auto picture = TPictureObject::NewDefault();
    EXPECT_FALSE(picture->CenterH);
    EXPECT_TRUE(picture->CenterV);
    EXPECT_EQ(picture->GetTypeName(), QStringLiteral("Picture"));
}

// A picture with see-through pixels keeps them: in its bitmap, through the
// document's file byte for byte, and when drawn, where what lies below shows.
TEST_F(PictureTest, ASeeThroughPictureIsDrawnOverWhatLiesBelow) {
    // The expectations imply that the image's left half is opaque blue and its right half
    // see-through. The bitmap must come back from the card unchanged before it is drawn.
    const TBitmap bitmap = TBitmap::FromImage(HalfSeeThroughImage(100, 100, qRgb(0, 0, 255)));
    std::vector<std::unique_ptr<TPictureObject>> pictures;
    pictures.push_back(PictureWith(std::make_unique<TBitmap>(bitmap)));
    const QByteArray saved = SaveCardBytes(*CardWith(std::move(pictures)));
    auto card = LoadCardBytes(saved);
    EXPECT_EQ(SaveCardBytes(*card), saved);
    EXPECT_EQ(BytesOf(PictureOf(*card, 0).Graphic()), bitmap.Bytes());

    // Green rather than white, so a see-through pixel drawn black or white can be told apart from
    // the background.
    QImage screen(120, 140, QImage::Format_RGB32);
    screen.fill(qRgb(0, 200, 0));
    {
        TCanvas canvas(screen, 100);
        // Draw needs a non-const object, and PictureOf gives a const reference.
        const_cast<TPictureObject&>(PictureOf(*card, 0)).Draw(canvas, 0, 0, TRenderMode::Screen);
    }
    // The object lies at (10, 20) and is 100 x 100 pixels at 100 per inch.
    EXPECT_EQ(screen.pixel(30, 70), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(90, 70), qRgb(0, 200, 0)) << "never black";
}

// In a BMP file the bit count sits at byte 28. An image whose pixels are all opaque must be stored
// at 24 bits and read back with no alpha channel.
TEST_F(PictureTest, AnOpaquePictureKeepsThreeBytesAPixel) {
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    const TBitmap bitmap = TBitmap::FromImage(image);
    EXPECT_EQ(bitmap.Bytes().at(28), 24);
    EXPECT_FALSE(bitmap.ToImage().hasAlphaChannel());
}

// A new picture placed into an area takes its own size (its resolution when
// finer than 100 pixels an inch, else a pixel a hundredth of an inch), made
// smaller to fit with its proportions kept, and keeps at most 300 pixels an
// inch there; its own size afterwards is where it was placed, so that
// restoring it changes nothing.
TEST_F(PictureTest, APlacedPictureFitsItsAreaAtNoMoreThanPrintResolution) {
    struct Case {
        const char* Name;
        QImage Image;
        TRect Area;
        TRect Placed;
        QSize Pixels;
    };
    // Camera photo: 72 per inch is not finer than 100, so its own size is 3000 x 2000 hundredths.
    // The 750 x 450 area scales it by the smaller ratio, 450/2000, to 675 x 450, and 6.75 x 4.5
    // inches at 300 per inch give 2025 x 1350 pixels. The 600 per inch scan is one inch by half an
    // inch, so it keeps 300 x 150 pixels; the tall picture, at exactly 100 per inch, becomes 200 x
    // 400 hundredths and 600 x 1200 pixels.
    const std::vector<Case> cases{
        {"camera photo at 72 per inch", ImageAtResolution(3000, 2000, 72), TRect{50, 250, 800, 700},
         TRect{50, 250, 725, 700}, QSize(2025, 1350)},
        {"small picture at the screen's resolution", ImageAtResolution(40, 30, 96), TRect{0, 0, 800, 800},
         TRect{0, 0, 40, 30}, QSize(40, 30)},
        {"scan at 300 per inch", ImageAtResolution(600, 300, 300), TRect{0, 0, 800, 800}, TRect{0, 0, 200, 100},
         QSize(600, 300)},
        {"scan at 600 per inch", ImageAtResolution(600, 300, 600), TRect{0, 0, 800, 800}, TRect{0, 0, 100, 50},
         QSize(300, 150)},
        {"tall picture in a wide area", ImageAtResolution(1000, 2000, 100), TRect{10, 10, 810, 410},
         TRect{10, 10, 210, 410}, QSize(600, 1200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto picture = PictureWith(nullptr);
        picture->PlaceGraphic(std::make_unique<TBitmap>(TBitmap::FromImage(c.Image)), c.Area);
        EXPECT_EQ(picture->Bounds(), c.Placed);
        ASSERT_NE(picture->Graphic(), nullptr);
        EXPECT_EQ(QSize(picture->Graphic()->Width(), picture->Graphic()->Height()), c.Pixels);
        EXPECT_EQ(picture->OriginalSizeBounds(), c.Placed);
    }
}

// GoodWmf's own 96 x 96, scaled by one half into the 48-wide area, gives 48 x 48, and the
// metafile's bytes stay as they were.
TEST_F(PictureTest, APlacedMetafileFitsItsAreaAndKeepsItsBytes) {
    auto picture = PictureWith(nullptr);
    picture->PlaceGraphic(std::make_unique<TMetafile>(GoodWmf()), TRect{0, 0, 48, 200});
    EXPECT_EQ(picture->Bounds(), (TRect{0, 0, 48, 48}));
    EXPECT_EQ(BytesOf(picture->Graphic()), GoodWmf());
}

} // namespace

