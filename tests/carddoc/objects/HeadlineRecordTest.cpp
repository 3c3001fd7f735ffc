// The headline's stored records: every version read, the current one written,
// every value checked.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/Headline.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Canvas.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/carddoc/HeadlineTestSupport.h"
#include "tests/carddoc/objects/HeadlineFileBytes.h"
#include "tests/support/DamageRounds.h"

#include <functional>
#include <ostream>
#include <random>

#include <QApplication>
#include <QFile>
#include <QImage>

namespace {

class HeadlineRecordTest : public CardModelTest {
protected:
    // Each call uses a new name, headline1.lcp, headline2.lcp and so on, so an object read earlier
    // never shares a file with a later read; an old file of that name is removed first.
    std::unique_ptr<THeadlineObject> Read(const QByteArray& bytes) {
        const QString name = Dir.File(QStringLiteral("headline%1.lcp").arg(++FFiles));
        QFile::remove(name);
        Dir.WriteFile(QFileInfo(name).fileName(), bytes);
        return LoadObjectFileAs<THeadlineObject>(name);
    }
    // Always the same file, so each call overwrites the bytes of the previous one.
    QByteArray Written(const THeadlineObject& h) {
        const QString name = Dir.File(QStringLiteral("written.lcp"));
        SaveObjectFile(name, &h);
        return Dir.ReadFile(QStringLiteral("written.lcp"));
    }
    // Passes only when reading throws EInvalidImage with the message "Invalid stream format". A
    // read that succeeds records a failure, and any other exception leaves the test.
    void ExpectDamaged(const QByteArray& bytes) {
        try {
            Read(bytes);
            ADD_FAILURE() << "the damaged record was read";
        } catch (const EInvalidImage& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid stream format"));
        }
    }
    // Reads, or fails with the error of a damaged file; never anything else.
    void ReadOrFail(const QByteArray& bytes) {
        // Any Exception counts as the expected failure; anything else that is thrown escapes and
        // fails the test.
        try {
            Read(bytes);
        } catch (const Exception&) {
        }
    }

private:
    int FFiles = 0;
};

// In "Hello [Name] <City>" the prompt's '[' is the 7th character and the field's '<' the 14th;
// only the prompt has a value, "Ann".
std::vector<TPlaceholderSpec> TwoPlaceholders() {
    return {TPlaceholderSpec{true, "Name", 7, "Ann"}, TPlaceholderSpec{false, "City", 14, ""}};
}

struct TVersionCase {
    bool Former;
    uint16_t Version;
};

// Gives the parameter a readable form in gtest's messages, such as "former 5".
void PrintTo(const TVersionCase& c, std::ostream* os) {
    *os << (c.Former ? "former " : "current ") << c.Version;
}

class HeadlineVersionTest : public HeadlineRecordTest, public ::testing::WithParamInterface<TVersionCase> {};

// Reads a file built for one version and checks each value the reader maps. It then writes the
// object, reads that back and writes again; the second write must equal the first.
TEST_P(HeadlineVersionTest, IsReadAndWrittenBackAsTheCurrentVersion) {
    THeadlineRecordSpec spec;
    spec.Former = GetParam().Former;
    spec.Version = GetParam().Version;
    spec.Text = "Hello [Name] <City>";
    spec.Placeholders = TwoPlaceholders();
    spec.TextDirection = 2;
    // These follow the builder: a former record always has the direction byte and a current one
    // has it from version 3. Placeholders are in every current record and in former ones from
    // version 4.
    const bool hasDirection = spec.Former || spec.Version >= 3;
    const bool hasPlaceholders = !spec.Former || spec.Version >= 4;
    std::unique_ptr<THeadlineObject> h = Read(HeadlineFileBytes(spec));
    EXPECT_EQ(h->Text(), QStringLiteral("Hello [Name] <City>"));
    // Without the direction byte the object keeps tdRight; the stored 2 reads as tdLeft.
    EXPECT_EQ(h->TextDirection(), hasDirection ? tdLeft : tdRight);
    EXPECT_EQ(h->Replacements().Count(), hasPlaceholders ? 2 : 0);
    const THeadlineText& label = h->GetHeadlineText();
    EXPECT_EQ(label.Font().Name(), QStringLiteral("Arial"));
    // A former record's stored size 20 is expected back as 18.
    EXPECT_EQ(label.Font().Size(), spec.Former ? 18 : 20);
    EXPECT_TRUE(label.Font().Style().Contains(fsBold));
    EXPECT_EQ(label.Font().Color(), clNavy);
    EXPECT_EQ(label.BorderSize(), 2);
    if (spec.Former) {
        // Shadow kind 4: down-right, plain, in the colour value of its byte.
        EXPECT_EQ(label.CustomSettings().ShadowDirection(), sdDownRight);
        EXPECT_EQ(label.CustomSettings().ShadowDepth(), 2);
        // The former shadow colour byte 128 becomes the colour value 128 unchanged.
        EXPECT_EQ(label.CustomSettings().ShadowColor(), TColor(128));
        EXPECT_EQ(label.BorderColor(), clMaroon);
    } else {
        EXPECT_EQ(label.CustomSettings().GraduateStyle(), gsHorizontal);
        EXPECT_EQ(label.CustomSettings().ShadowDepth(), 3);
        EXPECT_EQ(label.BackStyle(), basSolid);
        EXPECT_EQ(label.Color(), clYellow);
    }
    // With placeholders, the prompt shows its value and the unbound field stays as typed: "Hello
    // Ann <City>".
    const QString shown = hasPlaceholders ? QStringLiteral("Hello Ann <City>") : h->Text();
    EXPECT_EQ(label.Lines(), QStringList{shown});
    // The object is the label's size.
    EXPECT_EQ(h->GetScreenRect().Width(), label.width());
    EXPECT_EQ(h->GetScreenRect().Height(), label.height());

    const QByteArray written = Written(*h);
    std::unique_ptr<THeadlineObject> again = Read(written);
    EXPECT_EQ(again->Text(), h->Text());
    EXPECT_EQ(again->TextDirection(), h->TextDirection());
    EXPECT_EQ(THeadlineStyle::Of(again->GetHeadlineText()), THeadlineStyle::Of(label));
    EXPECT_EQ(again->GetHeadlineText().Lines(), label.Lines());
    EXPECT_EQ(again->Bounds(), h->Bounds());
    // Writing the reread object gives the same bytes again, so the output is stable after one
    // round trip.
    EXPECT_EQ(Written(*again), written);
    // Every version, the former ones too, is written under the current class name.
    EXPECT_TRUE(written.contains("THeadlineObject"));
}

// Covers every version the builder writes: current 0 to 3 and former 1 to 5, named for example
// Current0 and Former5.
INSTANTIATE_TEST_SUITE_P(
    Versions, HeadlineVersionTest,
    ::testing::Values(TVersionCase{false, 0}, TVersionCase{false, 1}, TVersionCase{false, 2},
                      TVersionCase{false, 3}, TVersionCase{true, 1}, TVersionCase{true, 2},
                      TVersionCase{true, 3}, TVersionCase{true, 4}, TVersionCase{true, 5}),
    [](const auto& info) {
        return std::string(info.param.Former ? "Former" : "Current") + std::to_string(info.param.Version);
    });

TEST_F(HeadlineRecordTest, AFormerFirstVersionBackgroundIsTransparentOrASolidPaletteColour) {
    THeadlineRecordSpec spec;
    spec.Former = true;
    spec.Version = 1;
    // 255 means transparent; 4 is read as a palette index that is expected to give navy.
    spec.FormerBackground = 255;
    EXPECT_EQ(Read(HeadlineFileBytes(spec))->GetHeadlineText().BackStyle(), basTransparent);
    spec.FormerBackground = 4;
    const std::unique_ptr<THeadlineObject> navy = Read(HeadlineFileBytes(spec));
    EXPECT_EQ(navy->GetHeadlineText().BackStyle(), basSolid);
    EXPECT_EQ(navy->GetHeadlineText().Color(), clNavy);
}

TEST_F(HeadlineRecordTest, AFormerRecordsSoftLineBreaksBecomeHardOnes) {
    THeadlineRecordSpec spec;
    spec.Former = true;
    spec.Version = 5;
    spec.Bold = false;
    // About the width of one word at the object's size.
    spec.Bounds = TRect{0, 0, 60, 60};
    // The '[' of [Who] is the 9th character, which matches the placeholder's position 9.
    spec.Text = "one two [Who] four";
    spec.Placeholders = {TPlaceholderSpec{true, "Who", 9, "me"}};
    const std::unique_ptr<THeadlineObject> h = Read(HeadlineFileBytes(spec));
    // The reader wraps the text at the narrow width and stores the breaks as "\r\n"; joining at
    // the breaks with spaces gives the stored text back.
    EXPECT_TRUE(h->Text().contains(QStringLiteral("\r\n")));
    EXPECT_EQ(h->Text().split(QStringLiteral("\r\n")).join(u' '), QStringLiteral("one two [Who] four"));
    // The placeholder is found again where it stands now, its value kept.
    ASSERT_EQ(h->Replacements().Count(), 1);
    // Positions are 1-based, hence the minus 1 for mid.
    EXPECT_EQ(h->Text().mid(h->Replacements().GetItem(0)->Position() - 1, 5), QStringLiteral("[Who]"));
    EXPECT_TRUE(h->GetHeadlineText().Lines().join(u' ').contains(QStringLiteral("me four")));
}

// Older documents name a picture of the Textures folder by its full path on the
// machine that wrote them; only a picture inside our Textures folder is read.
TEST_F(HeadlineRecordTest, AWindowsPathIntoATexturesFolderNamesThatFoldersPicture) {
    TTexturesProgramFolder folder;
    // Outside.png sits beside the Textures folder, so a ".." path that left the folder would find
    // a real picture.
    folder.Dir().WriteFile(QStringLiteral("Outside.png"),
                           folder.Dir().ReadFile(QStringLiteral("Textures/Stripes.png")));
    struct TCase {
        QByteArray Stored;
        QString Name;
        bool Picture;
    };
    // A path whose folder is named Textures, in any case, keeps only its file name and loads the
    // picture. The rest load nothing: a path into another folder and one leading out through ".."
    // keep the stored name, a bare ".." keeps "..", and a path ending at the folder gives an empty
    // name.
    const TCase cases[] = {
        {"C:\\Program Files\\Cards\\TEXTURES\\Stripes.png", QStringLiteral("Stripes.png"), true},
        {"d:\\textures\\Stripes.png", QStringLiteral("Stripes.png"), true},
        {"Stripes.png", QStringLiteral("Stripes.png"), true},
        {"C:\\Pictures\\Stripes.png", QStringLiteral("C:\\Pictures\\Stripes.png"), false},
        {"C:\\Textures\\..", QStringLiteral(".."), false},
        {"C:\\Textures\\..\\Outside.png", QStringLiteral("C:\\Textures\\..\\Outside.png"), false},
        {"C:\\Textures\\", QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored.toStdString());
        THeadlineRecordSpec spec;
        spec.TextureFile = c.Stored;
        const std::unique_ptr<THeadlineObject> h = Read(HeadlineFileBytes(spec));
        EXPECT_EQ(h->GetHeadlineText().TextureFile(), c.Name);
        EXPECT_EQ(!h->GetHeadlineText().TextureBitmap().isNull(), c.Picture);
        // Written back under the name it has now.
        EXPECT_EQ(Read(Written(*h))->GetHeadlineText().TextureFile(), c.Name);
    }
}

// The wizard's and former headlines with a shadow have the shadow appearance; it
// is read back from the record written, and a copy keeps it.
TEST_F(HeadlineRecordTest, TheShadowAppearanceOfWizardAndFormerHeadlinesIsKept) {
    // The wizard packs the shadow as depth << 16 | colour << 8 | kind, so depth 2, colour 128 and
    // kind 3 give 163843.
    const auto wizard = [](int32_t shadowKind) {
        return THeadlineObject::CreateSimple(false, false, 4, false, 0, QStringLiteral("Arial"), 24, clGreen,
                                             {}, QStringLiteral("Hi"), taCenter,
                                             2 << 16 | 128 << 8 | shadowKind, false);
    };
    const auto former = [this](uint8_t shadowKind) {
        THeadlineRecordSpec spec;
        spec.Former = true;
        spec.Version = 5;
        spec.FormerShadowKind = shadowKind;
        return Read(HeadlineFileBytes(spec));
    };
    struct TCase {
        std::unique_ptr<THeadlineObject> Headline;
        TEsAppearance Appearance;
    };
    // For both sources, kind 0 gives no appearance and a nonzero kind gives the shadow appearance.
    TCase cases[] = {{wizard(0), apNone}, {wizard(3), apShadow}, {former(0), apNone}, {former(4), apShadow}};
    for (const TCase& c : cases) {
        // The case's index in the array, taken from the pointer difference.
        SCOPED_TRACE(int(&c - cases));
        EXPECT_EQ(c.Headline->GetHeadlineText().Appearance(), c.Appearance);
        // The appearance is checked three ways: as made, as read back from its written file, and
        // in a copy made with AssignTo.
        EXPECT_EQ(Read(Written(*c.Headline))->GetHeadlineText().Appearance(), c.Appearance);
        THeadlineObject copy(false, false);
        c.Headline->AssignTo(copy);
        EXPECT_EQ(copy.GetHeadlineText().Appearance(), c.Appearance);
    }
}

class HeadlineCardTest : public CardRecordTest {};

TEST_F(HeadlineCardTest, AHeadlineIsStoredAndReadWithItsCard) {
    TCard card(TCardLayout::Poster, 0);
    card.Add(std::make_unique<TCardPage>(TCardLayout::Poster));
    card.LayoutPages();
    auto obj = std::make_unique<THeadlineObject>(false, true);
    obj->SetText(QStringLiteral("Hi [Name]\r\n<City>"));
    THeadlineObject& h = *obj;
    // The panel takes ownership; h stays a reference to the object the panel now holds.
    card.GetPage(0)->GetPanel(0)->Add(std::move(obj));
    h.SetBounds(TRect{50, 60, 300, 200});
    // Parsing runs after the text is set, so index 0 is the prompt [Name] when its value is set.
    h.ParseReplacements();
    h.Replacements().GetItem(0)->SetText(QStringLiteral("Ann"));
    h.GetHeadlineText().SetBorderSize(3);
    h.RefreshText();
    h.FitToLabel();
    const std::unique_ptr<TCard> again = RoundTrip(card);
    EXPECT_EQ(CardSummary(*again), CardSummary(card));
    auto* read = dynamic_cast<THeadlineObject*>(again->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Text(), h.Text());
    EXPECT_TRUE(read->CenterV);
    EXPECT_EQ(read->GetHeadlineText().BorderSize(), 3);
    // The value shows in the first line; the field <City> stays as typed on the second.
    EXPECT_EQ(read->GetHeadlineText().Lines(), (QStringList{"Hi Ann", "<City>"}));
    EXPECT_EQ(read->DisplayText(), h.Text());
}

// The dialog's look is a local that is destroyed before saving, so the edit must outlive it.
// Reading, drawing to screen and printer, and saving again must add no widget.
TEST_F(HeadlineCardTest, AnEditStaysAfterTheDialogsLookGoesAndReadingDrawingAndSavingMakeNoWidget) {
    TCard card(TCardLayout::Poster, 0);
    card.Add(std::make_unique<TCardPage>(TCardLayout::Poster));
    card.LayoutPages();
    auto obj = std::make_unique<THeadlineObject>(false, false);
    THeadlineObject& h = *obj;
    card.GetPage(0)->GetPanel(0)->Add(std::move(obj));
    h.SetBounds(TRect{50, 60, 300, 200});
    {
        // What the properties dialog gives on OK; the dialog and its look go.
        THeadlineText look;
        look.SetBorderSize(4);
        h.ApplyProperties(QStringLiteral("Edited\r\nheadline"), look, true, false, tdRight);
    }
    const QByteArray bytes = SaveCardBytes(card);
    // Counted after the save and before the load, so the comparison covers the read, both drawings
    // and the second save.
    const qsizetype widgets = QApplication::allWidgets().size();

    const std::unique_ptr<TCard> again = LoadCardBytes(bytes);
    auto* read = dynamic_cast<THeadlineObject*>(again->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Text(), QStringLiteral("Edited\r\nheadline"));
    EXPECT_EQ(read->GetHeadlineText().BorderSize(), 4);
    EXPECT_TRUE(read->CenterH);
    QImage screen(600, 600, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QImage printed(1500, 1500, QImage::Format_RGB32);
    printed.fill(Qt::white);
    {
        TCanvas onScreen(screen);
        read->DrawTo(onScreen, 0, 0, TRenderMode::Screen);
        TCanvas onPrinter(printed, 300);
        read->DrawTo(onPrinter, 0, 0, TRenderMode::Print);
    }
    // Saving the read card gives the same bytes, so drawing changed nothing that is stored.
    EXPECT_EQ(SaveCardBytes(*again), bytes);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_FALSE(read->IsControlVisible());
}

struct TDamageCase {
    const char* Name;
    std::function<void(THeadlineRecordSpec&)> Damage;
};

void PrintTo(const TDamageCase& c, std::ostream* os) {
    *os << c.Name;
}

class HeadlineDamagedValueTest : public HeadlineRecordTest,
                                 public ::testing::WithParamInterface<TDamageCase> {};

// Starts from a valid current version 3 record with two placeholders, applies one damage and
// expects the "Invalid stream format" error.
TEST_P(HeadlineDamagedValueTest, IsADamagedFile) {
    THeadlineRecordSpec spec;
    spec.Text = "Hello [Name] <City>";
    spec.Placeholders = TwoPlaceholders();
    GetParam().Damage(spec);
    ExpectDamaged(HeadlineFileBytes(spec));
}

INSTANTIATE_TEST_SUITE_P(
    Values, HeadlineDamagedValueTest,
    ::testing::Values(TDamageCase{"PositionBeyondTheText", [](auto& s) { s.Placeholders[1].Position = 200; }},
                      TDamageCase{"PositionZero", [](auto& s) { s.Placeholders[0].Position = 0; }},
                      TDamageCase{"NegativePosition", [](auto& s) { s.Placeholders[0].Position = -5; }},
                      TDamageCase{"PositionsOutOfOrder",
                                  [](auto& s) { std::swap(s.Placeholders[0], s.Placeholders[1]); }},
                      TDamageCase{"FontSizeZero", [](auto& s) { s.FontSize = 0; }},
                      TDamageCase{"HugeFontSize", [](auto& s) { s.FontSize = 100000; }},
                      TDamageCase{"AlignmentBeyondCentre", [](auto& s) { s.Alignment = 3; }},
                      TDamageCase{"GraduateStyleBeyondVertical", [](auto& s) { s.GraduateStyle = 3; }},
                      TDamageCase{"ShadowDirectionBeyondUpLeft", [](auto& s) { s.ShadowDirection = 9; }},
                      TDamageCase{"ShadowDepthBeyond255", [](auto& s) { s.ShadowDepth = 256; }},
                      TDamageCase{"BackStyleBeyondTexture", [](auto& s) { s.BackStyle = 4; }},
                      TDamageCase{"DirectionBeyondUp", [](auto& s) { s.TextDirection = 4; }},
                      TDamageCase{"VersionBeyondThree", [](auto& s) { s.Version = 4; }},
                      TDamageCase{"FormerPaletteIndexBeyond15",
                                  [](auto& s) {
                                      // The former damages switch the spec to a former record,
                                      // because only that layout writes these bytes.
                                      s.Former = true;
                                      s.Version = 5;
                                      s.FormerBackIndex = 16;
                                  }},
                      TDamageCase{"FormerShadowKindBeyond4",
                                  [](auto& s) {
                                      s.Former = true;
                                      s.Version = 5;
                                      s.FormerShadowKind = 5;
                                  }},
                      TDamageCase{"FormerFirstBackgroundNeitherPaletteNorTransparent",
                                  [](auto& s) {
                                      // Only version 1 of the former layout writes this byte; 100
                                      // is neither 255 nor an index below 16.
                                      s.Former = true;
                                      s.Version = 1;
                                      s.FormerBackground = 100;
                                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The files the damage rounds start from: a current and a former record, both
// with placeholders.
std::vector<QByteArray> HeadlineDamageFiles() {
    THeadlineRecordSpec current;
    current.Text = "Hello [Name] <City>";
    current.Placeholders = TwoPlaceholders();
    // The former file copies the current spec and changes only the layout and version, so both
    // files carry the same text and placeholders.
    THeadlineRecordSpec former = current;
    former.Former = true;
    former.Version = 5;
    return {HeadlineFileBytes(current), HeadlineFileBytes(former)};
}

TEST_F(HeadlineRecordTest, TruncationsFailWithAnError) {
    for (const QByteArray& file : HeadlineDamageFiles()) {
        // Every cut length from TruncationLengths must make the read throw some Exception; a read
        // that succeeds is a failure.
        for (qsizetype length : TruncationLengths(file.size())) {
            SCOPED_TRACE(length);
            try {
                Read(file.left(length));
                ADD_FAILURE() << "a file cut to " << length << " bytes was read";
            } catch (const Exception&) {
            }
        }
    }
}

TEST_F(HeadlineRecordTest, RandomByteChangesFailOrReadNeverCrash) {
    // The seed comes from DamageSeed, so the same seed replays the same byte changes.
    std::mt19937 random(DamageSeed());
    const int rounds = RandomDamageRounds(300);
    for (const QByteArray& file : HeadlineDamageFiles()) {
        for (int round = 0; round < rounds; ++round)
            ReadOrFail(WithRandomByteChanges(file, random));
    }
}

} // namespace
