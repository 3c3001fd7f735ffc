// The card's and the page's records: every version read with its conversions,
// the current version written byte for byte.
#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardPanel.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/StringTable.h"
#include "platform/db/Table.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/support/FileBytes.h"

#include <cstring>

#include <QImage>

namespace {

// ExpectedRichCard expects each of these rectangles back exactly as written, in every card version
// from 0 to 9.
const TRect ShapeRect{10, 20, 110, 220};
const TRect FieldARect{0, 0, 100, 50};
const TRect FieldBRect{0, 60, 100, 110};
const TRect Frame1Rect{200, 0, 300, 100};
const TRect Frame2Rect{200, 200, 300, 300};

// Tests check that a preview read back is 4 wide and 3 high. Only cards of version 7 and later
// carry these bytes, as CardRecordBytes writes them.
QByteArray SmallBmp() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return TBitmap::FromImage(image).Bytes();
}

// A one-panel card of every part its version holds: a shape, two fields stored
// in the order B, A, and two linked frames.
TCardSpec RichCardSpec(uint16_t version, uint16_t pageVersion) {
    TCardSpec spec;
    spec.Version = version;
    spec.PageVersion = pageVersion;
    spec.Category = 5;
    TPageSpec page;
    // The panel holds the fields in the order A, B, but the page record names them B, A. The
    // summary's fill-in order therefore shows whether the stored names were used.
    page.Panels = {{ShapeBytes(ShapeRect), FieldBytes(FieldARect, "A"), FieldBytes(FieldBRect, "B"),
                    FrameBytes(Frame1Rect), FrameBytes(Frame2Rect)}};
    page.FieldNames = {"B", "A"};
    spec.Pages = {page};
    spec.Sheet = TSheetGeometry{1, 2, 3, 4, 5, 6, 1, 1};
    spec.Description = "Desc";
    spec.ExtraString = "Extra";
    // There is one link record per side of each frame, in order: first frame's previous and next,
    // then second frame's previous and next. Indexes 3 and 4 are the frames' places in panel 0 of
    // page 0, after the shape (0) and the two fields (1, 2).
    spec.FrameLinks =
        NoFrameLinkBytes() + FrameLinkBytes(0, 0, 4) + FrameLinkBytes(0, 0, 3) + NoFrameLinkBytes();
    spec.Preview = SmallBmp();
    spec.Portrait = true;
    return spec;
}

// What RichCardSpec reads as, by the versions' rules.
QStringList ExpectedRichCard(uint16_t version, uint16_t pageVersion) {
    // CardRecordBytes writes frame links only from version 3, so older cards read both frames
    // unlinked.
    const bool linked = version >= 3;
    const QString links1 = linked ? QStringLiteral(" links - 0.0.4") : QStringLiteral(" links - -");
    const QString links2 = linked ? QStringLiteral(" links 0.0.3 -") : QStringLiteral(" links - -");
    // Page version 1 still writes the names, yet the page reads them in panel order A, B. Only
    // page version 2 and later keep the stored B, A.
    const bool storedOrder = version >= 3 && pageVersion >= 2;
    return QStringList{
        QStringLiteral("layout 6 category %1 portrait %2").arg(version >= 8 ? 5 : 0).arg(version >= 9),
        version >= 5 ? QStringLiteral("sheet 1 2 3 4 5 6 1 1") : QStringLiteral("sheet 0 0 0 0 0 0 1 1"),
        QStringLiteral("ppi 96 database '' in template folder 0"),
        QStringLiteral("description '%1'").arg(version >= 7 ? QStringLiteral("Desc") : QString()),
        QStringLiteral("page layout 6 panels 1"),
        QStringLiteral("  0: TRecordShape (10,20,110,220)"),
        QStringLiteral("  0: TRecordField (0,0,100,50) field A"),
        QStringLiteral("  0: TRecordField (0,60,100,110) field B"),
        QStringLiteral("  0: TRecordFrame (200,0,300,100)") + links1,
        QStringLiteral("  0: TRecordFrame (200,200,300,300)") + links2,
        storedOrder ? QStringLiteral("  fill-in order: B,A") : QStringLiteral("  fill-in order: A,B")};
}

using CardRecordVersionTest = CardRecordTest;

TEST_F(CardRecordVersionTest, EveryCardAndPageVersionReadsAndWritesBack) {
    for (uint16_t version = 0; version <= 9; ++version) {
        for (uint16_t pageVersion = 0; pageVersion <= 3; ++pageVersion) {
            // Versions below 3 write the first page's panels as the card's own table, so the page
            // version is never read.
            if (version < 3 && pageVersion > 0)
                continue; // such cards hold no page records
            SCOPED_TRACE(testing::Message()
                         << "card version " << version << ", page version " << pageVersion);
            TCardSpec spec = RichCardSpec(version, pageVersion);
            auto card = LoadCardBytes(CardFileBytes(spec));
            EXPECT_EQ(CardSummary(*card), ExpectedRichCard(version, pageVersion));
            EXPECT_FALSE(card->Modified());
            // OldFormat is raised for every version up to 7, including those that read without
            // loss.
            EXPECT_EQ(LastReport.OldFormat, version <= 7);
            if (version >= 7) {
                // The preview is part of the record from version 7 on, and earlier versions report
                // none.
                ASSERT_NE(LastReport.Preview, nullptr);
                EXPECT_EQ(LastReport.Preview->Width(), 4);
                EXPECT_EQ(LastReport.Preview->Height(), 3);
            } else {
                EXPECT_EQ(LastReport.Preview, nullptr);
            }

            // RoundTrip saves in the current format and reads again. Equal summaries show that
            // nothing converted from an old version is lost on writing.
            auto again = RoundTrip(*card);
            EXPECT_EQ(CardSummary(*again), CardSummary(*card));
        }
    }
}

// Reading reports an old format and asks nothing; the answer the editor gets
// afterwards sets the type (a standard one only) and the description.
TEST_F(CardRecordVersionTest, CardsOfVersionSevenOrLessReportTheirOldFormat) {
    // Versions 8 and 9 read the stored category 5. Versions 0, 5 and 7 derive 0 from layout 6.
    // None of these reads marks the card modified.
    for (uint16_t version : {0, 5, 7, 8, 9}) {
        SCOPED_TRACE(version);
        auto card = LoadCardBytes(CardFileBytes(RichCardSpec(version, 3)), QStringLiteral("Old.dtp"));
        EXPECT_EQ(LastReport.OldFormat, version <= 7);
        EXPECT_EQ(card->Category, version >= 8 ? 5 : 0);
        EXPECT_FALSE(card->Modified());
    }
}

// Layout 13 reads as category 12. Type indexes -1 and 14 leave it at 12, while 3 and 13 replace
// it. Every answer sets the description and marks the card modified.
TEST_F(CardRecordVersionTest, AnAnswerWithoutATypeKeepsTheTypeOfTheLayout) {
    TCardSpec spec = RichCardSpec(6, 3);
    spec.Layout = 13;
    spec.Pages[0].Layout = 13;
    struct Case {
        int TypeIndex;
        int Category;
    };
    for (const Case& c : {Case{-1, 12}, Case{14, 12}, Case{3, 3}, Case{13, 13}}) {
        SCOPED_TRACE(c.TypeIndex);
        auto card = LoadCardBytes(CardFileBytes(spec));
        EXPECT_EQ(card->Category, 12);
        card->ApplyTypeAnswer(TCardTypeAnswer{c.TypeIndex, QStringLiteral("Party")});
        EXPECT_EQ(card->Category, c.Category);
        EXPECT_EQ(card->Description(), QStringLiteral("Party"));
        EXPECT_TRUE(card->Modified());
    }
}

TEST_F(CardRecordVersionTest, OldCardsTakeTheirTypeFromTheLayoutAsRead) {
    // Stored layout paired with the category a version 7 card derives from it. For example, 10 and
    // 11 both give 9, 13 gives 12, 14 gives 11, and 15 falls back to 0.
    const std::vector<std::pair<uint8_t, int>> cases{{0, 0},  {6, 0},   {8, 8},   {9, 9},   {10, 9},
                                                     {11, 9}, {12, 10}, {13, 12}, {14, 11}, {15, 0}};
    for (const auto& [layout, category] : cases) {
        SCOPED_TRACE(int(layout));
        TCardSpec spec = RichCardSpec(7, 3);
        spec.Layout = layout;
        // Each page gets as many empty panels as PanelsPerLayout gives its layout. The links are
        // cleared because no frames remain to link.
        spec.Pages = {TPageSpec{
            layout, std::vector<std::vector<QByteArray>>(size_t(PanelsPerLayout(TCardLayout(layout)))), {}}};
        spec.FrameLinks.clear();
        EXPECT_EQ(LoadCardBytes(CardFileBytes(spec))->Category, category);
    }
}

// A windowless read of a card of any version that names a merge table that is
// gone shows nothing and keeps the name, to be stored again.
TEST_F(CardRecordVersionTest, AWindowlessReadOfAnyVersionKeepsAMissingTablesNameSilently) {
    TCardLoadOptions windowless;
    windowless.Windowless = true;
    // Version 2 is the first to store a merge table name. The name is read with its drive letter
    // dropped and slashes turned forward, the table stays inactive, and the name survives a round
    // trip.
    for (uint16_t version = 2; version <= 9; ++version) {
        SCOPED_TRACE(version);
        TCardSpec spec = RichCardSpec(version, 3);
        spec.DatabaseFile = "C:\\GONE\\GUESTS.DB";
        const QString path = Dir.WriteFile(QStringLiteral("gone.dtp"), CardFileBytes(spec));
        std::unique_ptr<TCard> card = LoadCardFile(path, windowless);
        EXPECT_EQ(card->DatabaseFile(), QStringLiteral("/GONE/GUESTS.DB"));
        EXPECT_FALSE(card->Database()->Active());
        EXPECT_EQ(CardSummary(*RoundTrip(*card)), CardSummary(*card));
    }
    // Checked once after all versions, so no version may show a message.
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CardRecordVersionTest, VersionSevenReadsItsExtraStringAndVersionEightHasNone) {
    // Version 7 stores an extra string between the description and the frame links, and version 8
    // stores none. Reading the right description and preview in both shows that each version takes
    // exactly its own fields.
    for (uint16_t version : {7, 8}) {
        SCOPED_TRACE(version);
        TCardSpec spec = RichCardSpec(version, 3);
        spec.DatabaseFile = "C:\\DATA\\MERGE.DB";
        spec.Description = "A party";
        spec.ExtraString = "never used";
        auto card = LoadCardBytes(CardFileBytes(spec));
        EXPECT_EQ(card->DatabaseFile(), QStringLiteral("/DATA/MERGE.DB"));
        EXPECT_EQ(card->Description(), QStringLiteral("A party"));
        ASSERT_NE(LastReport.Preview, nullptr);
        EXPECT_EQ(LastReport.Preview->Width(), 4);
    }
    // Reading names the merge table but neither opens it nor says anything.
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CardRecordVersionTest, VersionThreeSwapsPosterAndBusinessCardOnCardAndPagesVersionFourKeepsThem) {
    for (uint16_t version : {3, 4}) {
        SCOPED_TRACE(version);
        TCardSpec spec = RichCardSpec(version, 3);
        // Both cards store layout 8 on the card and on two pages of one empty panel each. Version
        // 3 reads that as BusinessCardConnected and version 4 as Poster, while the category stays
        // 8.
        spec.Layout = 8;
        spec.Pages = {TPageSpec{8, {{}}, {}}, TPageSpec{8, {{}}, {}}};
        spec.FrameLinks.clear();
        auto card = LoadCardBytes(CardFileBytes(spec));
        const TCardLayout expected = version == 3 ? TCardLayout::BusinessCardConnected : TCardLayout::Poster;
        EXPECT_EQ(card->Layout(), expected);
        ASSERT_EQ(card->Count(), 2);
        EXPECT_EQ(card->GetPage(0)->Layout, expected);
        EXPECT_EQ(card->GetPage(1)->Layout, expected);
        EXPECT_EQ(card->Category, 8);
    }
}

TEST_F(CardRecordVersionTest, VersionTwoPanelsMoveIntoOnePageWithAComputedSheet) {
    TCardSpec spec = RichCardSpec(2, 0);
    // Version 2 has no page records. Its panels are the card's own table, and reading gathers them
    // into one page of the card's layout.
    spec.Layout = 8; // Business Card (Connected) in that format
    spec.Pages[0].Panels = {{ShapeBytes(ShapeRect), FieldBytes(FieldARect, "A")}};
    auto card = LoadCardBytes(CardFileBytes(spec));
    EXPECT_EQ(card->Layout(), TCardLayout::BusinessCardConnected);
    // No sheet is stored before version 5, so the sheet comes from BusinessCardSheet for the
    // layout.
    EXPECT_EQ(card->Sheet, BusinessCardSheet(TCardLayout::BusinessCardConnected, false));
    EXPECT_TRUE(card->Portrait);
    ASSERT_EQ(card->Count(), 1);
    const TCardPage* page = card->GetPage(0);
    EXPECT_EQ(page->Layout, TCardLayout::BusinessCardConnected);
    ASSERT_EQ(page->Count(), 1);
    EXPECT_EQ(page->GetPanel(0)->Count(), 2);
    ASSERT_EQ(page->FieldObjects().Count(), 1);
    // The page's fill-in list points at the field object inside the panel, item 1 after the shape,
    // not at a copy.
    EXPECT_EQ(page->FieldObjects().GetItem(0), page->GetPanel(0)->GetItem(1));
    // Laid out by Loaded.
    EXPECT_GT(page->GetPanel(0)->Size().X, 0);
}

TEST_F(CardRecordVersionTest, VersionTwoBifoldKeepsItsFourPanelsInOrder) {
    TCardSpec spec = RichCardSpec(2, 0);
    spec.Layout = 0;
    // Bifold layout 0 has four panels. Their content stays in place: the shape in panel 0, nothing
    // in 1 and 2, and field A in panel 3.
    spec.Pages[0].Panels = {{ShapeBytes(ShapeRect)}, {}, {}, {FieldBytes(FieldARect, "A")}};
    auto card = LoadCardBytes(CardFileBytes(spec));
    const TCardPage* page = card->GetPage(0);
    ASSERT_EQ(page->Count(), 4);
    EXPECT_EQ(page->GetPanel(0)->Count(), 1);
    EXPECT_EQ(page->GetPanel(3)->GetItem(0)->FieldName(), QStringLiteral("A"));
}

TEST_F(CardRecordVersionTest, VersionZeroTakesTheScreenResolutionAndItsObjectsConvertFromPixels) {
    TCardSpec spec = RichCardSpec(0, 0);
    spec.ObjectVersion = 0;
    // Version 0 writes no resolution and object version 0 stores only the rectangle. The test
    // expects a 96 by 48 shape to read back 100 by 50, keeping its top left at 10, 10.
    spec.Pages[0].Panels = {{ShapeBytes(TRect{10, 10, 106, 58}, 0)}};
    auto card = LoadCardBytes(CardFileBytes(spec));
    EXPECT_EQ(card->SavedPixelsPerInch, 96);
    EXPECT_EQ(card->GetPage(0)->GetPanel(0)->GetItem(0)->Bounds(), (TRect{10, 10, 110, 60}));
}

TEST_F(CardRecordVersionTest, ACardOfAnotherResolutionIsRescaledBeforeTheSizeRules) {
    TCardSpec spec = RichCardSpec(9, 3);
    // At 120 ppi every coordinate is scaled to 96 ppi, that is by 0.8, before the size rules
    // apply.
    spec.PixelsPerInch = 120;
    spec.Pages[0].Panels = {{ShapeBytes(TRect{100, 100, 120, 200}), ShapeBytes(TRect{-50, 0, 250, 500})}};
    spec.Pages[0].FieldNames.clear();
    spec.FrameLinks.clear();
    auto card = LoadCardBytes(CardFileBytes(spec));
    const TCardPanel* panel = card->GetPage(0)->GetPanel(0);
    // 20 x 100 becomes 16 x 80, then the minimum of 26 applies.
    EXPECT_EQ(panel->GetItem(0)->Bounds(), (TRect{80, 80, 106, 160}));
    // The second shape only scales: -50 becomes -40, 250 becomes 200, 500 becomes 400.
    EXPECT_EQ(panel->GetItem(1)->Bounds(), (TRect{-40, 0, 200, 400}));
    // The card now counts as 96 ppi, so writing and reading again does not scale the bounds a
    // second time.
    EXPECT_EQ(card->SavedPixelsPerInch, 96);
    EXPECT_EQ(RoundTrip(*card)->GetPage(0)->GetPanel(0)->GetItem(0)->Bounds(), (TRect{80, 80, 106, 160}));
}

TEST_F(CardRecordVersionTest, PagesBeforeVersionThreeMoveTheLaterLayoutsUp) {
    // NcrQuarterFoldHorizontal is stored as 15 by page version 2 and as 16 by page version 3.
    // Stored 11 means Label in version 2 but BusinessCardSeparated8 in version 3.
    const std::vector<std::tuple<uint16_t, uint8_t, TCardLayout>> cases{
        {2, 10, TCardLayout::BusinessCardSeparated10},
        {2, 11, TCardLayout::Label},
        {2, 15, TCardLayout::NcrQuarterFoldHorizontal},
        {3, 11, TCardLayout::BusinessCardSeparated8},
        {3, 16, TCardLayout::NcrQuarterFoldHorizontal}};
    for (const auto& [pageVersion, stored, expected] : cases) {
        SCOPED_TRACE(testing::Message() << pageVersion << " " << int(stored));
        TCardSpec spec = RichCardSpec(9, pageVersion);
        // The card's layout and the page's panel count follow the expected layout, so only the
        // page's stored byte is under test.
        spec.Layout = uint8_t(expected);
        spec.Pages = {
            TPageSpec{stored, std::vector<std::vector<QByteArray>>(size_t(PanelsPerLayout(expected))), {}}};
        spec.FrameLinks.clear();
        EXPECT_EQ(LoadCardBytes(CardFileBytes(spec))->GetPage(0)->Layout, expected);
    }
}

TEST_F(CardRecordVersionTest, AVersionOnePageLosesItsFillInOrder) {
    TCardSpec spec = RichCardSpec(9, 1);
    auto card = LoadCardBytes(CardFileBytes(spec));
    EXPECT_EQ(CardSummary(*card).back(), QStringLiteral("  fill-in order: A,B"));
    // The same record read again as page version 2 keeps the stored order B, A.
    spec.PageVersion = 2;
    EXPECT_EQ(CardSummary(*LoadCardBytes(CardFileBytes(spec))).back(),
              QStringLiteral("  fill-in order: B,A"));
}

TEST_F(CardRecordVersionTest, TheStoredFillInOrderSkipsUnknownAndRepeatedNamesAndAppendsTheFieldsLeftOut) {
    TCardSpec spec = RichCardSpec(9, 3);
    spec.Pages[0].Panels = {
        {FieldBytes(FieldARect, "A"), FieldBytes(FieldBRect, "B"), FieldBytes(Frame1Rect, "C")}};
    spec.FrameLinks.clear();
    // "nobody" names no field and the second C repeats, so both are skipped. Fields that no kept
    // name covers follow in panel order.
    spec.Pages[0].FieldNames = {"C", "nobody", "C", "a"};
    auto card = LoadCardBytes(CardFileBytes(spec));
    EXPECT_EQ(CardSummary(*card).back(), QStringLiteral("  fill-in order: C,A,B"));
}

TEST_F(CardRecordVersionTest, PortraitFollowsTheLayoutBeforeVersionNine) {
    for (uint8_t layout : {6, 7, 13, 14}) {
        TCardSpec spec = RichCardSpec(8, 3);
        spec.Layout = layout;
        spec.Pages[0].Layout = layout;
        // Versions before 9 store no portrait flag, so the false set here is never written and
        // portrait is derived from each layout.
        spec.Portrait = false;
        EXPECT_EQ(LoadCardBytes(CardFileBytes(spec))->Portrait, IsPortraitLayout(TCardLayout(layout)));
    }
}

// ---- Writing ----

QByteArray TableHead(int32_t count, const QByteArray& itemClass) {
    // Same bytes as CardTableBytes, used for the tables of the written card.
    return CardTableBytes(count, itemClass);
}

TEST_F(CardRecordTest, TheCurrentVersionIsWrittenByteForByte) {
    TCard card(TCardLayout::CertificateLandscape, 5);
    card.SetDescription(QStringLiteral("Hi"));
    TCardPage* page = card.GetPage(0);
    TCardPanel* panel = page->GetPanel(0);
    // The bottom of -220 is stored as its 16-bit two's complement, as the expected objects show.
    panel->Add(std::make_unique<TRecordShape>(TRect{10, 20, 110, -220}));
    auto field = std::make_unique<TRecordField>(TRect{0, 0, 100, 50}, QStringLiteral("Amount"));
    page->FieldObjects().Add(field.get());
    panel->Add(std::move(field));
    auto first = std::make_unique<TRecordFrame>(TRect{0, 0, 30, 30});
    auto second = std::make_unique<TRecordFrame>(TRect{0, 40, 30, 70});
    LinkFrames(*first, *second);
    panel->Add(std::move(first));
    panel->Add(std::move(second));

    TBytes objects;
    // Object records of object version 4. The leading word is the class's index in the dictionary
    // written at the end: 4 TRecordShape, 6 TRecordField, 7 TRecordFrame.
    objects.Word(4)
        .Word(0xFFFF)
        .Byte(1)
        .Word(10)
        .Word(20)
        .Word(110)
        .Word(uint16_t(-220))
        .Byte(0)
        .Byte(0)
        .Byte(0)
        .Byte(3)
        .Short("");
    // A field record is a shape record followed by its name.
    objects.Word(6)
        .Word(0xFFFF)
        .Byte(1)
        .Word(0)
        .Word(0)
        .Word(100)
        .Word(50)
        .Byte(0)
        .Byte(0)
        .Byte(0)
        .Byte(3)
        .Short("")
        .Short("Amount");
    objects.Word(7)
        .Word(0xFFFF)
        .Byte(1)
        .Word(0)
        .Word(0)
        .Word(30)
        .Word(30)
        .Byte(0)
        .Byte(0)
        .Byte(0)
        .Byte(3)
        .Short("");
    objects.Word(7)
        .Word(0xFFFF)
        .Byte(1)
        .Word(0)
        .Word(40)
        .Word(30)
        .Word(70)
        .Byte(0)
        .Byte(0)
        .Byte(0)
        .Byte(3)
        .Short("");
    TBytes b;
    // "LCP", format word 2, and a long patched below with the dictionary's offset, which starts at
    // byte 5.
    b.Raw("LCP").Word(2).Long(0);
    // Class index 0, TCard, with the same 0xFFFF and 1 as every object record.
    b.Word(0).Word(0xFFFF).Byte(1);
    // Layout 6 (CertificateLandscape) and category 5. From here the fields follow the order of
    // CardRecordBytes for version 9.
    b.Byte(6).Byte(5);
    b.Raw(TableHead(1, "TCardPage"));
    b.Byte(1).Raw(TableHead(1, "TCardPanel"));
    b.Byte(1).Raw(TableHead(4, "")).Raw(objects.Bytes());
    // Page layout, then the page's fill-in list: one name.
    b.Byte(6).Long(1).Short("Amount");
    // An unset sheet writes zeros with 1 across and 1 down.
    for (int16_t value : {0, 0, 0, 0, 0, 0, 1, 1})
        b.Word(uint16_t(value));
    // 96 ppi, not in the template folder, no merge table, description "Hi". Version 9 writes no
    // extra string.
    b.Word(96).Byte(0).Short("").Short("Hi");
    // The frames' links: the first has no previous frame and flows into the
    // second, object 3 of panel 0 of page 0.
    b.Long(-1).Long(0).Long(0).Long(3);
    // The second frame comes back from object 2, the first frame, and flows nowhere.
    b.Long(0).Long(0).Long(2).Long(-1);
    // No preview, because SaveCardBytes is called without one, and portrait false.
    b.Byte(0).Byte(0);
    b.PatchLong(5, int32_t(b.Size()));
    // Eight dictionary entries, each a version and a class name. TCard is at version 9, TCardPage
    // at 3 and TCardObject at 4.
    b.Word(8);
    b.Word(9).Short("TCard").Word(2).Short("TBaseTable").Word(1).Short("TObjectTable");
    b.Word(3).Short("TCardPage").Word(0).Short("TRecordShape").Word(4).Short("TCardObject");
    b.Word(0).Short("TRecordField").Word(0).Short("TRecordFrame");
    // No reference classes follow.
    b.Word(0);

    EXPECT_EQ(SaveCardBytes(card).toHex(' '), b.Bytes().toHex(' '));
}

TEST_F(CardRecordTest, AFrameWithoutLinksWritesTwoEmptyLinksOfFourBytesEach) {
    TCard card(TCardLayout::CertificateLandscape, 0);
    card.SetDescription(QStringLiteral("D"));
    card.GetPage(0)->GetPanel(0)->Add(std::make_unique<TRecordFrame>(TRect{0, 0, 30, 30}));
    const QByteArray bytes = SaveCardBytes(card);
    int32_t dictionary = 0;
    // The dictionary offset stands at byte 5. The 12 bytes before it are the description's short
    // string (2 bytes), two empty links of 4 bytes, and the preview and portrait bytes.
    std::memcpy(&dictionary, bytes.constData() + 5, 4);
    EXPECT_EQ(bytes.mid(dictionary - 12, 12).toHex(' '),
              TBytes().Short("D").Long(-1).Long(-1).Byte(0).Byte(0).Bytes().toHex(' '));

    // A shape in its place (a class name of the same length) leaves out the links.
    TCard frameless(TCardLayout::CertificateLandscape, 0);
    frameless.SetDescription(QStringLiteral("D"));
    frameless.GetPage(0)->GetPanel(0)->Add(std::make_unique<TRecordShape>(TRect{0, 0, 30, 30}));
    // TRecordShape and TRecordFrame have names of equal length, so the dictionaries match in size.
    // The difference of 8 is exactly the two link longs.
    EXPECT_EQ(bytes.size() - SaveCardBytes(frameless).size(), 8);
}

TEST_F(CardRecordTest, LinkedFramesComeBackLinkedAcrossPagesAndPanels) {
    // Two bifold pages. The frames sit at page 1 panel 3 index 1 (behind a shape), page 0 panel 2
    // index 0, and page 0 panel 0 index 0. Links are therefore written as page, panel and index on
    // other pages too.
    auto card = std::make_unique<TCard>(TCardLayout::BifoldVertical, 0);
    card->Add(std::make_unique<TCardPage>(TCardLayout::BifoldVertical));
    card->LayoutPages();
    auto a = std::make_unique<TRecordFrame>(TRect{0, 0, 30, 30});
    auto b = std::make_unique<TRecordFrame>(TRect{0, 0, 30, 30});
    auto c = std::make_unique<TRecordFrame>(TRect{0, 0, 30, 30});
    LinkFrames(*a, *b);
    LinkFrames(*b, *c);
    card->GetPage(1)->GetPanel(3)->Add(std::make_unique<TRecordShape>(TRect{0, 0, 30, 30}));
    card->GetPage(1)->GetPanel(3)->Add(std::move(a));
    card->GetPage(0)->GetPanel(2)->Add(std::move(b));
    card->GetPage(0)->GetPanel(0)->Add(std::move(c));
    auto again = RoundTrip(*card);
    const QStringList summary = CardSummary(*again);
    EXPECT_TRUE(summary.contains(QStringLiteral("  3: TRecordFrame (0,0,30,30) links - 0.2.0")));
    EXPECT_TRUE(summary.contains(QStringLiteral("  2: TRecordFrame (0,0,30,30) links 1.3.1 0.0.0")));
    EXPECT_TRUE(summary.contains(QStringLiteral("  0: TRecordFrame (0,0,30,30) links 0.2.0 -")));
    EXPECT_EQ(summary, CardSummary(*card)) << summary.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CardRecordTest, ACardRoundTripsItsOwnFields) {
    TCard card(TCardLayout::Label, 17);
    // Nonzero sheet values and portrait check that the version 5 and version 9 fields survive
    // writing.
    card.Sheet = TSheetGeometry{19, 50, 263, 100, 275, 100, 3, 10};
    card.Portrait = true;
    // A table of the template folder, connected as one about to be created (not
    // opened), sets the flag the record keeps.
    Main.Templates = Dir.File(QStringLiteral("Template"));
    // Passing false connects the table without opening it. The path inside Main.Templates sets the
    // template folder flag that the record keeps.
    card.SetDatabase(Main.Templates + QStringLiteral("/Merge.DB"), false);
    ASSERT_TRUE(card.DatabaseInTemplateFolder());
    // A non-ASCII character in the description must survive the short string encoding.
    card.SetDescription(QStringLiteral("Labels é"));
    auto again = RoundTrip(card);
    EXPECT_EQ(CardSummary(*again), CardSummary(card));
    EXPECT_EQ(again->Sheet, card.Sheet);
    EXPECT_FALSE(again->Modified());
    EXPECT_EQ(again->IgnoredWords().Count(), 0);
    EXPECT_TRUE(again->Database());
}

TEST_F(CardRecordTest, AnObjectBeyondTheSixteenBitRecordIsNamedAndTheFileKept) {
    const QString path = Dir.WriteFile(QStringLiteral("kept.dtp"), QByteArray("old"));
    // Each rectangle has one coordinate just outside the signed 16-bit range of -32768 to 32767.
    for (const TRect& r : {TRect{0, 0, 40000, 100}, TRect{-32769, 0, 10, 10}, TRect{0, 32768, 10, 10},
                           TRect{0, 0, 10, -40000}}) {
        TCard card(TCardLayout::CertificateLandscape, 0);
        card.GetPage(0)->GetPanel(0)->Add(std::make_unique<TRecordShape>(r));
        try {
            // The error is thrown before the existing file is replaced, so "old" stays on disk
            // after every attempt.
            SaveObjectFile(path, &card);
            ADD_FAILURE() << "saved";
        } catch (const EWriteError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The Rectangle cannot be saved")))
                << e.Message().toStdString();
        }
        EXPECT_EQ(Dir.ReadFile(QStringLiteral("kept.dtp")), QByteArray("old"));
    }
    TCard card(TCardLayout::CertificateLandscape, 0);
    // The limits themselves are written and read back unchanged.
    card.GetPage(0)->GetPanel(0)->Add(std::make_unique<TRecordShape>(TRect{-32768, -32768, 32767, 32767}));
    EXPECT_EQ(RoundTrip(card)->GetPage(0)->GetPanel(0)->GetItem(0)->Bounds(),
              (TRect{-32768, -32768, 32767, 32767}));
}

} // namespace

TEST_F(CardRecordTest, AnObjectKindThisProgramDoesNotKnowFailsWithItsClassName) {
    TCard card(TCardLayout::CertificatePortrait, 0);
    card.GetPage(0)->GetPanel(0)->Add(std::make_unique<TTestCardObject>());
    QByteArray bytes = SaveCardBytes(card);
    // A short string: one length byte, 15, then the class name. It must occur once, as its
    // dictionary entry, so the replace below changes only that entry.
    const QByteArray known = QByteArray("\x0fTTestCardObject");
    ASSERT_EQ(bytes.count(known), 1);
    // A name of the same length, which no kind has.
    bytes.replace(known, QByteArray("\x0eTUnknownObject"));
    try {
        LoadCardBytes(bytes);
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        // The unknown name is reported as a plain Exception carrying the name read from the
        // dictionary.
        EXPECT_EQ(e.Message(), QStringLiteral("Class TUnknownObject not found"));
    }
}
